#include "platform/net/remote_process.h"

#include <array>
#include <utility>

#include "core/console/streams.h"
#include "core/resources/replication.h"
#include "platform/net/com_port.h"

namespace {

// A peer that sends faster than its messages are handled must not keep the main loop from turning.
constexpr int kMostPacketsPerPoll = 10'000;

constinit std::array<const PRemoteProcess*, kMessageTypeCount> RemoteProcessTable{};

const PRemoteProcess*& TableEntry(MessageType type) { return RemoteProcessTable[static_cast<std::size_t>(type)]; }

const PRemoteProcess kResourceNetHandler{MessageType::kResourceManagement,
                                         [](ByteSpan block, NetPlayerId) { ReceiveReliableBlock(block); }};
const PRemoteProcess kResourceUpdateHandler{MessageType::kResourceUpdate,
                                            [](ByteSpan block, NetPlayerId) { ReceiveFrameBlock(block); }};

}  // namespace

PRemoteProcess::PRemoteProcess(MessageType type, Receiver receiver)
    : type_{type}, receiver_{receiver}, replaced_{std::exchange(TableEntry(type), this)} {}

PRemoteProcess::~PRemoteProcess() { TableEntry(type_) = replaced_; }

void PRemoteProcess::Send(MessageType type, ByteSpan payload, NetPlayerId target) {
    if (!CurrentComPort) {
        ConsoleErr << "PComPort no set in PRemoteProcess\n";
        return;
    }
    CurrentComPort->Send(target, ByteWriter{}.Write(type).Bytes(payload).Data());
}

void DispatchMessage(ByteSpan message, NetPlayerId sender) {
    ByteReader in{message};
    const std::uint32_t number = in.UInt32();
    if (!in.Ok() || number >= kMessageTypeCount) {
        ConsoleErr << "Message retrieval: Bad message type\n";
    } else if (const PRemoteProcess* process = RemoteProcessTable[number]) {
        process->Receive(in.Bytes(in.Remaining()), sender);
    }
}

void PollRemoteProcesses() {
    // A receiver may close the session or replace the port, so every turn looks at it afresh.
    for (int turn = 0; turn < kMostPacketsPerPoll && CurrentComPort && CurrentComPort->HasPacket(); ++turn) {
        const auto message = CurrentComPort->Receive();
        if (message && CurrentComPort->MaySend(message->sender, ByteReader{message->bytes}.Read<MessageType>())) {
            DispatchMessage(message->bytes, message->sender);
        }
    }
}
