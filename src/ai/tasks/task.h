// The things that a computer pilot may want to do. In each step a task rates itself; if the rating is high enough it is
// selected, takes the resources that it claims, and acts. AIPilot drives this over a tree of tasks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class AIEvaluator;
class AITask;

using AITaskList = std::vector<std::unique_ptr<AITask>>;

// Something that tasks compete for in each step.
struct AIResource {
    static constexpr int kCapacity = 100;

    int available = kCapacity;
};

struct AIClaim {
    AIResource* resource = nullptr;
    int amount = 0;
    bool granted = false;
};

// A wait on the real clock, which runs on while the game is paused.
class AIDelay {
public:
    static constexpr std::uint32_t kForever = 0xFFFFFFFF;

    void Start(std::uint32_t microseconds);
    bool IsOver();

private:
    std::uint32_t duration_ = 0;
    std::uint32_t start_ = 0;
};

enum class AITaskState : std::uint8_t { kNew, kRunning, kEnded, kReselected, kResumed };

class AITask {
public:
    // The least priority that selects a task.
    static constexpr double kThreshold = 0.5;

    AITask(const AITask&) = delete;
    AITask& operator=(const AITask&) = delete;

    // Gives back what it was granted, so its resources must still exist.
    virtual ~AITask();

    // Every end uses a restart up, and a task that ends on its last is deleted. A new task has one.
    void SetRestarts(std::uint32_t restarts) { restarts_ = restarts; }
    bool OutlivesItsEnd() const { return restarts_ > 1; }

    // ---- One step, in the order of the calls

    // Checks the conditions, and decides whether the task is selected.
    void Prioritise();

    // Siblings take their turns by this, the highest first.
    double SortKey() const { return state_ == AITaskState::kEnded ? priority_ + 1 : priority_; }

    // Runs a selected task and ends any other. False when the task has ended in this turn.
    bool TakeTurn();

    // Whether the task got all that it claims. Only then do its children have a turn.
    bool IsGranted() const { return flags_.granted; }

    // For a granted task that has no children.
    AITaskList Expand();

    // For a child that has ended for good. True when that has ended this task too.
    bool OnChildEnded();

    // A task's step closes with one of these: the second if it has ended and stays.
    void ClearFlags() { flags_ = {}; }
    void AwaitRestart();

protected:
    AITask() = default;

    void AddCondition(AIEvaluator& condition) { conditions_.push_back(&condition); }
    void AddClaim(AIResource& resource, int amount) { claims_.push_back({&resource, amount}); }

    // The task ends in this step.
    void SetDone() { flags_.done = true; }

    // What Priority returns when there is nothing left to do.
    double Withdraw();

    // For so long a task with conditions is not rated, but keeps its last priority.
    void Delay(std::uint32_t microseconds) { delay_.Start(microseconds); }
    void ScalePriority(double factor) { priority_ *= factor; }

private:
    struct AITaskFlags {
        bool selected = false;
        bool granted = false;
        bool done = false;
    };

    enum class Conditions { kFailed, kUnchanged, kChanged };

    virtual double Priority() = 0;

    // Also called for a selected task that was not granted its claims.
    virtual void Act() = 0;

    virtual AITaskList CreateChildren() { return {}; }
    virtual void OnStart() {}
    virtual void OnEnd() {}
    virtual void OnSelect();

    // How many of its children must end for good before the task does.
    virtual std::size_t ChildEndsToFinish() const { return childCount_; }

    Conditions Evaluate();
    bool TakeClaims();
    void ReleaseClaims();
    void Run();
    void End();

    AITaskState state_ = AITaskState::kNew;
    AITaskFlags flags_;
    double priority_ = 0;
    std::uint32_t restarts_ = 1;
    std::size_t childCount_ = 0;
    std::size_t endedChildren_ = 0;
    std::vector<AIEvaluator*> conditions_;
    std::vector<AIClaim> claims_;
    AIDelay delay_;
};

// A task that only ranks the behaviours below it among those of other goals. It ends with the first of them that ends
// for good. Once it has ended it keeps that state, and the advantage in rank that goes with it, even as it runs again.
class AIGoal : public AITask {
private:
    void Act() final {}
    void OnSelect() final {}
    std::size_t ChildEndsToFinish() const final { return 1; }
};
