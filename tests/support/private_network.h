#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/net/session.h"

// The first of a range of loopback ports that belongs to this test process: enough for two SKORV_PEERS entries, and
// below the ports that the system hands out by itself. Two processes' ids may point at the same range, so a range is
// claimed with a lock on a file of its own, which lasts as long as the process.
inline int PrivatePortBase() {
    static const int base = [] {
        constexpr int kRanges = 1536;
        constexpr int kRangeSize = 2 * host::kSessionPorts;
        for (int tried = 0; tried < kRanges; ++tried) {
            const int range = (getpid() + tried) % kRanges;
            const std::filesystem::path claim =
                std::filesystem::temp_directory_path() / ("skorv-test-ports-" + std::to_string(range));
            const int file = open(claim.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (file >= 0 && flock(file, LOCK_EX | LOCK_NB) == 0) return 2048 + range * kRangeSize;
            if (file >= 0) close(file);
        }
        return 2048 + getpid() % kRanges * kRangeSize;
    }();
    return base;
}

// Keeps this process, and those that it starts, to loopback and away from the sessions of tests that run alongside.
inline void UsePrivateNetwork(int portBase = PrivatePortBase()) {
    setenv("SKORV_PEERS", ("127.0.0.1:" + std::to_string(portBase)).c_str(), 1);
}
