#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ai/tasks/task.h"

class AISensor;

struct AITaskNode {
    std::unique_ptr<AITask> task;
    std::vector<AITaskNode> children;
};

// A mind made of a tree of tasks. Each step walks the tree depth first and the most urgent siblings first, so of the
// tasks that want the ship, the one on the most urgent branch gets it.
class AIPilot {
public:
    AIPilot() = default;
    virtual ~AIPilot() = default;

    // The task stays for as long as the pilot does. Of roots that rank alike, the one added later comes first.
    void AddRoot(std::unique_ptr<AITask> task);

    // The sensor is borrowed. Its readings expire at the end of every step.
    void AddSensor(AISensor& sensor) { sensors_.push_back(&sensor); }

    // The right to move the ship.
    AIResource& Helm() { return helm_; }

    // Always walks the whole tree. Returns the microseconds that the tasks have left of `budget`, wrapping below 0.
    std::uint32_t StepTasks(std::uint32_t budget);

private:
    bool Walk(std::vector<AITaskNode>& siblings, AITask* parent);
    bool Visit(AITaskNode& node);

    AIResource helm_;  // before the tree, whose tasks give their claims back as they are destroyed
    std::vector<AITaskNode> roots_;
    std::vector<AISensor*> sensors_;
    std::uint32_t timeUsed_ = 0;
};
