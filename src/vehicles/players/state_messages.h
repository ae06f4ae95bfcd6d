// The exchange that keeps a network game in step. A client sends its ship's pose once for every message that it gets;
// the server answers with that ship's stores and the state of all the others.
#pragma once

class OPlayer;

// Set when a client joins and by every answer; the client's controls then send the next state.
inline bool StateReplyDue = true;

void SendLocalShipState();
void SendPlayerStates(OPlayer& player);
