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
        port_.OpenSession(std::make_unique<Session>(sent_));
        CurrentComPort = &port_;
    }
    ~RecordedWire() { CurrentComPort = nullptr; }

    // What has been sent since the last call.
    std::vector<Sent> Take() { return std::exchange(sent_, {}); }

    static void Deliver(MessageType type, ByteSpan payload, NetPlayerId sender) {
        DispatchMessage(ByteWriter{}.Write(type).Bytes(payload).Data(), sender);
    }

private:
    struct Session final : host::Session {
        explicit Session(std::vector<Sent>& log) : sent(log) {}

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

        std::vector<Sent>& sent;
    };

    std::vector<Sent> sent_;
    PComPort port_{{}};
};
