#pragma once

#include <deque>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "host/net/session.h"

// One end of a session whose arrivals the test hands it, in order, in `events`. What it sends goes nowhere.
struct FedSession final : host::Session {
    FedSession(host::PlayerId self, std::vector<host::PlayerId> players) : self{self}, players{std::move(players)} {}

    host::PlayerId LocalId() const override { return self; }
    std::vector<host::PlayerId> Players() const override { return players; }
    bool Send(host::PlayerId, std::span<const std::uint8_t>) override { return true; }
    bool HasEvent() const override { return !events.empty(); }
    std::optional<host::SessionEvent> Receive() override {
        if (events.empty()) return std::nullopt;
        host::SessionEvent event = std::move(events.front());
        events.pop_front();
        return event;
    }

    host::PlayerId self;
    std::vector<host::PlayerId> players;
    std::deque<host::SessionEvent> events;
};
