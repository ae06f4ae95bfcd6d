#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/net/session.h"

// The first of a range of loopback ports that belongs to this test process: enough for two SKORV_PEERS entries, and
// below the ports that the system hands out by itself.
inline int PrivatePortBase() {
    static const int base = 2048 + getpid() % 1536 * 2 * host::kSessionPorts;
    return base;
}

// Keeps this process, and those that it starts, to loopback and away from the sessions of tests that run alongside.
inline void UsePrivateNetwork(int portBase = PrivatePortBase()) {
    setenv("SKORV_PEERS", ("127.0.0.1:" + std::to_string(portBase)).c_str(), 1);
}
