#include <gtest/gtest.h>

#include "host/net/endpoint.h"
#include "host/net/ticket.h"

namespace {

constexpr std::uint64_t kPeriod = host::Endpoint::kJoinMicroseconds;

// Handed out at the end of a period, a ticket holds for the whole of the next one, which is as long as a client waits,
// and for nobody else.
TEST(Tickets, HoldForTheirCallerForAsLongAsAClientWaitsAndNoLonger) {
    const host::TicketOffice office;
    const ENetAddress caller{0x0100007F, 5000};
    const std::uint64_t issued = 100 * kPeriod - 1;
    const std::uint32_t number = office.Issue(caller, issued);
    const struct {
        ENetAddress at;
        std::uint64_t now;
        bool honoured;
    } cases[] = {
        {caller, issued, true},
        {caller, issued + kPeriod, true},
        {caller, issued + kPeriod + 1, false},
        {{0x0100007F, 5001}, issued, false},
        {{0x0200007F, 5000}, issued, false},
    };
    for (const auto& [at, now, honoured] : cases) {
        EXPECT_EQ(office.Honours(at, number, now), honoured)
            << std::hex << at.host << ":" << std::dec << at.port << " after " << now - issued;
    }
    EXPECT_FALSE(host::TicketOffice{}.Honours(caller, number, issued)) << "another host's key";
}

}  // namespace
