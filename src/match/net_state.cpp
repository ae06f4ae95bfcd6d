#include "match/net_state.h"

#include "world/objects/object.h"

namespace {

// A server runs the game for players whom its own camera does not follow.
[[maybe_unused]] const bool kServersKeepObjectsAwake = [] {
    KeepsObjectsAwake = IsServer;
    return true;
}();

}  // namespace
