#pragma once

#include <memory>
#include <optional>

#include "host/net/session.h"

// Lets everything through.
struct PassAll final : host::PacketCheck {
    std::string_view Fault(const Passage&, std::span<const std::uint8_t>) override { return {}; }
};

// A host of the transport alone, which passes on all that its clients send, and where a search finds it, if it is
// the only one found.
struct BareHost {
    explicit BareHost(const host::ApplicationId& application) : session{host::HostSession(application, "s", check)} {
        const auto found = session ? host::FindSessions(application, 200) : std::nullopt;
        if (found && found->size() == 1) address = found->front().address;
    }

    PassAll check;
    std::unique_ptr<host::Session> session;
    std::optional<host::Address> address;
};
