#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <bit>
#include <ctime>
#include <memory>
#include <set>

#include "host/net/endpoint.h"

namespace {

// The library numbers a host's connects on from a seed made of the second and of where the host object lies, which
// leaves a stranger who knows roughly when a player connected only a few million numbers to try.
TEST(Connections, AreNumberedSoThatNoneFollowsFromTheHostObjectTheSecondOrTheNumberBefore) {
    ASSERT_EQ(enet_initialize(), 0);
    const ENetAddress local{htonl(INADDR_LOOPBACK), ENET_PORT_ANY};
    const ENetAddress remote{htonl(INADDR_LOOPBACK), 9};
    const std::unique_ptr<ENetHost, decltype(&enet_host_destroy)> network{enet_host_create(&local, 8, 2, 0, 0),
                                                                          enet_host_destroy};
    ASSERT_TRUE(network);
    const auto place = static_cast<enet_uint32>(reinterpret_cast<std::uintptr_t>(network.get()));
    const auto now = static_cast<enet_uint32>(std::time(nullptr));
    std::set<enet_uint32> seeded;  // what the library's seed gives this host object first, in the seconds about now
    for (const enet_uint32 second : {now - 1, now, now + 1}) seeded.insert(std::rotl(place + second, 16) + 1);

    std::set<enet_uint32> numbers;
    enet_uint32 before = 0;
    for (int connect = 0; connect < 8; ++connect) {
        const ENetPeer* peer = host::Connect(*network, remote, 2, 0);
        ASSERT_TRUE(peer);
        if (connect == 0) {
            EXPECT_FALSE(seeded.contains(peer->connectID)) << std::hex << peer->connectID;
        } else {
            EXPECT_NE(peer->connectID, before + 1) << connect;
        }
        before = peer->connectID;
        numbers.insert(peer->connectID);
    }
    EXPECT_EQ(numbers.size(), 8u);
}

}  // namespace
