#pragma once

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstdlib>

inline sockaddr_in LoopbackAddress(int port) { return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}}; }

// A UDP socket that never blocks, on `port` of loopback, or with 0 on any free one. A test that cannot have its port
// ends there.
inline int OpenLoopbackSocket(int port) {
    const int opened = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in address = LoopbackAddress(port);
    if (bind(opened, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) std::abort();
    return opened;
}
