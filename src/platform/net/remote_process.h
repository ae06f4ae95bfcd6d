#pragma once

#include "core/bytes.h"
#include "platform/net/message_type.h"

// What happens when a message of one type arrives. Declare one as a static object beside the code that it serves:
//
//     const PRemoteProcess kQuitGameMessage{MessageType::kQuitGame, [](ByteSpan, NetPlayerId) { RequestQuit(); }};
//
// The payload is whatever the peer chose to send, and lasts until the receiver returns. A receiver may send, and may
// close the session. A type that has no receiver is ignored.
class PRemoteProcess {
public:
    using Receiver = void (*)(ByteSpan payload, NetPlayerId sender);

    PRemoteProcess(MessageType type, Receiver receiver);
    PRemoteProcess(const PRemoteProcess&) = delete;
    PRemoteProcess& operator=(const PRemoteProcess&) = delete;
    ~PRemoteProcess();

    // Sends through CurrentComPort, reliably and in order but for states (see PComPort::Send). Without a port it prints
    // an error.
    static void Send(MessageType type, ByteSpan payload, NetPlayerId target = kAllPlayers);
    void Send(ByteSpan payload, NetPlayerId target = kAllPlayers) const { Send(type_, payload, target); }

    void Receive(ByteSpan payload, NetPlayerId sender) const { receiver_(payload, sender); }

private:
    MessageType type_;
    Receiver receiver_;
    const PRemoteProcess* replaced_;  // takes over again when this one goes
};

// Hands a whole message, type number and payload, to its receiver.
void DispatchMessage(ByteSpan message, NetPlayerId sender);

// Dispatches everything that has arrived at CurrentComPort. The main loop calls it on every turn.
void PollRemoteProcesses();
