#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "host/net/peers.h"

namespace {

std::uint32_t Ip(const char* text) {
    in_addr address{};
    inet_pton(AF_INET, text, &address);
    return address.s_addr;
}

bool Answers(const char* peer, const char* sender, std::span<const host::Interface> interfaces) {
    return std::ranges::any_of(host::Answerers(Ip(peer), interfaces),
                               [&](const host::Network& network) { return network.Holds(Ip(sender)); });
}

TEST(Peers, AnAnswerComesFromTheAddressAskedOrFromANetworkThatItsBroadcastReaches) {
    const host::Interface interfaces[] = {
        {Ip("127.0.0.1"), Ip("255.0.0.0"), 0},
        {Ip("192.168.1.5"), Ip("255.255.255.0"), Ip("192.168.1.255")},
        {Ip("10.1.0.2"), Ip("255.255.0.0"), Ip("10.1.255.255")},
    };
    const struct {
        const char* peer;
        const char* sender;
        bool answers;
    } cases[] = {
        {"127.0.0.1", "127.0.0.1", true},        {"127.0.0.1", "127.0.0.2", false},
        {"192.168.1.7", "192.168.1.7", true},    {"192.168.1.7", "192.168.1.8", false},
        {"192.168.1.255", "192.168.1.8", true},  {"192.168.1.255", "192.168.1.5", true},
        {"192.168.1.255", "192.168.2.8", false}, {"192.168.1.255", "10.1.3.4", false},
        {"10.1.255.255", "10.1.3.4", true},      {"10.1.255.255", "10.2.3.4", false},
        {"10.1.0.255", "10.1.0.255", true},  // a host of 10.1/16, not a broadcast
        {"10.1.0.255", "10.1.0.7", false},       {"255.255.255.255", "192.168.1.8", true},
        {"255.255.255.255", "10.1.3.4", true},   {"255.255.255.255", "10.2.3.4", false},
        {"255.255.255.255", "127.0.0.1", false},  // loopback has no broadcast
    };
    for (const auto& [peer, sender, answers] : cases) {
        EXPECT_EQ(Answers(peer, sender, interfaces), answers) << peer << " from " << sender;
    }
    EXPECT_FALSE(Answers("255.255.255.255", "192.168.1.8", {})) << "no interfaces";
}

TEST(Peers, TheInterfacesHoldLoopbackWithItsNetworkAndNoBroadcast) {
    const std::vector<host::Interface> interfaces = host::Interfaces();
    EXPECT_TRUE(std::ranges::any_of(interfaces, [](const host::Interface& interface) {
        return interface.ip == Ip("127.0.0.1") && interface.mask == Ip("255.0.0.0") && interface.broadcast == 0;
    }));
}

}  // namespace
