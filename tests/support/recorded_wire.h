#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/net/com_port.h"
#include "platform/net/remote_process.h"

// Stands in for the network while it lives: it keeps the messages that are sent, each of at most one packet.
class RecordedWire {
public:
    static constexpr NetPlayerId kOwnId = 1;

    struct Sent {
        NetPlayerId target;
        MessageType type;
        ByteBuffer payload;
    };

    RecordedWire() {
        port_.OpenSession(std::make_unique<Session>(sent_, dropped_, held_));
        CurrentComPort = &port_;
    }
    ~RecordedWire() { CurrentComPort = nullptr; }

    // What has been sent since the last call.
    std::vector<Sent> Take() { return std::exchange(sent_, {}); }
    // The players whose connections were ended, in order.
    const std::vector<NetPlayerId>& Dropped() const { return dropped_; }
    // The players whose places were held, in order.
    const std::vector<NetPlayerId>& Held() const { return held_; }

    static void Deliver(MessageType type, ByteSpan payload, NetPlayerId sender) {
        DispatchMessage(ByteWriter{}.Write(type).Bytes(payload).Data(), sender);
    }

private:
    struct Session final : host::Session {
        Session(std::vector<Sent>& log, std::vector<NetPlayerId>& dropped, std::vector<NetPlayerId>& held)
            : sent(log), dropped(dropped), held(held) {}

        host::PlayerId LocalId() const override { return kOwnId; }
        std::vector<host::PlayerId> Players() const override { return {kOwnId}; }
        bool HasEvent() const override { return false; }
        std::optional<host::SessionEvent> Receive() override { return std::nullopt; }
        bool Send(host::PlayerId target, ByteSpan packet) override {
            ByteReader in{packet.subspan(sizeof(PComPacketHeader))};
            const auto type = in.Read<MessageType>();
            const ByteSpan payload = in.Bytes(in.Remaining());
            sent.push_back({target, type, {payload.begin(), payload.end()}});
            return true;
        }
        void Drop(host::PlayerId player) override { dropped.push_back(player); }
        void HoldPlace(host::PlayerId player) override { held.push_back(player); }

        std::vector<Sent>& sent;
        std::vector<NetPlayerId>& dropped;
        std::vector<NetPlayerId>& held;
    };

    std::vector<Sent> sent_;
    std::vector<NetPlayerId> dropped_;
    std::vector<NetPlayerId> held_;
    PComPort port_{{}};
};
