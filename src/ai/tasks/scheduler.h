#pragma once

#include <cstdint>
#include <vector>

class AIPilot;

// Steps the computer pilots, which it borrows, and shares a frame's thinking time among them.
class AIScheduler {
public:
    void AddEntity(AIPilot& pilot) { pilots_.push_back(&pilot); }
    void RemoveEntity(AIPilot& pilot) { std::erase(pilots_, &pilot); }

    // Once a frame. Each pilot gets its share and what the one before it has left.
    void Run();

private:
    static constexpr std::uint32_t kBudget = 2000;  // microseconds

    std::vector<AIPilot*> pilots_;
};

inline AIScheduler TheAIScheduler;
