// Replication: a server gives its shared resources network ids and writes what happens to them into two blocks, from
// which a peer can build and update copies.
//
//     reliable block   management records, 0, update records, terminator
//     frame block      frame number, update records, terminator
//
//     create    1, id, class name, resource name, creation data       destroy      3, id
//     clone     2, id, the source's id, creation data                 update       id, length, data
//     switch    4: what is created from here on is already dead       terminator   -1, 0
#pragma once

#include <cstdint>

#include "core/bytes.h"

class PResource;

// Records are only written while this is on. Either way both blocks start empty.
void SetReplicationMode(bool active);
bool ReplicationActive();

// Completes both blocks for this frame, and answers the length of the reliable one before its terminator.
int BuildReplicationUpdate();
ByteSpan ReplicationReliableBlock();  // empty when a completed block has nothing to say
ByteSpan ReplicationFrameBlock();
// Empties both blocks for the next frame.
void ResetReplication();

// Apply a peer's blocks. At the first thing that makes no sense they print one line and drop the rest.
void ReceiveReliableBlock(ByteSpan block);
void ReceiveFrameBlock(ByteSpan block);
// The number of the last frame block received.
std::int32_t LastUpdateFrame();

// The resource that has a network id, on either side; null for any other number.
PResource* FindNetObject(int netId);

// For the engine's start-up and shut-down.
void ClearNetObjectTable();
void FreeReplicationBuffer();
