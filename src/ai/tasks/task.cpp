#include "ai/tasks/task.h"

#include <algorithm>
#include <utility>

#include "ai/tasks/sensor.h"
#include "core/clock.h"

void AIDelay::Start(std::uint32_t microseconds) {
    duration_ = microseconds;
    start_ = GetMicroseconds();
}

bool AIDelay::IsOver() {
    if (duration_ == 0) return true;
    if (duration_ == kForever) return false;

    const std::uint32_t now = GetMicroseconds();
    if (now - start_ >= duration_) {
        duration_ = 0;
        return true;
    }
    start_ += GetMicroseconds() - now;  // the time spent asking does not count
    return false;
}

AITask::~AITask() { ReleaseClaims(); }

void AITask::Prioritise() {
    const Conditions conditions = Evaluate();
    if (conditions == Conditions::kFailed && state_ != AITaskState::kEnded) {
        SetDone();
        return;
    }

    const bool rated = conditions_.empty() || conditions == Conditions::kChanged;
    if (rated) priority_ = Priority();
    flags_.selected = priority_ >= kThreshold;
    if (rated && flags_.selected) OnSelect();
}

AITask::Conditions AITask::Evaluate() {
    if (!std::ranges::all_of(conditions_, &AIEvaluator::IsUsable)) return Conditions::kFailed;
    if (!delay_.IsOver()) return Conditions::kUnchanged;

    Conditions result = Conditions::kUnchanged;
    for (AIEvaluator* condition : conditions_) {
        if (!condition->HasNews()) continue;
        condition->TakeNews();
        result = Conditions::kChanged;
    }
    return result;
}

void AITask::OnSelect() {
    if (state_ == AITaskState::kEnded) state_ = AITaskState::kReselected;
}

bool AITask::TakeTurn() {
    if (flags_.selected) {
        flags_.granted = TakeClaims();
        Run();
        if (!flags_.done) return true;
    } else {
        ReleaseClaims();
    }
    End();
    return false;
}

bool AITask::TakeClaims() {
    for (AIClaim& claim : claims_) {
        claim.granted = claim.amount <= claim.resource->available;
        if (!claim.granted) return false;
        claim.resource->available -= claim.amount;
    }
    return true;
}

// A grant of an earlier step comes on top of the refilled resource, so in this step two tasks may get it.
void AITask::ReleaseClaims() {
    for (AIClaim& claim : claims_) {
        if (std::exchange(claim.granted, false)) claim.resource->available += claim.amount;
    }
}

void AITask::Run() {
    if (state_ == AITaskState::kEnded) return;
    if (state_ == AITaskState::kNew || state_ == AITaskState::kReselected) {
        state_ = state_ == AITaskState::kNew ? AITaskState::kRunning : AITaskState::kResumed;
        OnStart();
    }
    if (!flags_.done) Act();
}

AITaskList AITask::Expand() {
    AITaskList children = CreateChildren();
    childCount_ = children.size();
    return children;
}

bool AITask::OnChildEnded() {
    if (++endedChildren_ < ChildEndsToFinish()) return false;
    End();
    return true;
}

void AITask::End() {
    OnEnd();
    endedChildren_ = 0;
    state_ = AITaskState::kEnded;
}

void AITask::AwaitRestart() {
    ClearFlags();
    --restarts_;
}

double AITask::Withdraw() {
    SetDone();
    return 0;
}
