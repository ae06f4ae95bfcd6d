#include "ai/tasks/pilot.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "ai/tasks/sensor.h"
#include "core/clock.h"

namespace {

void AddInFront(std::vector<AITaskNode>& siblings, std::unique_ptr<AITask> task) {
    siblings.insert(siblings.begin(), AITaskNode{std::move(task), {}});
}

// Equals keep their order, so of two tasks that rank alike the one that has the ship keeps it.
void Prioritise(std::vector<AITaskNode>& siblings) {
    for (AITaskNode& node : siblings) node.task->Prioritise();
    std::ranges::stable_sort(siblings, std::greater{}, [](const AITaskNode& node) { return node.task->SortKey(); });
}

}  // namespace

void AIPilot::AddRoot(std::unique_ptr<AITask> task) {
    task->SetRestarts(std::numeric_limits<std::uint32_t>::max());
    AddInFront(roots_, std::move(task));
}

std::uint32_t AIPilot::StepTasks(std::uint32_t budget) {
    timeUsed_ = 0;
    Walk(roots_, nullptr);
    helm_ = {};
    for (AISensor* sensor : sensors_) sensor->Expire();
    return budget - timeUsed_;
}

// False when the end of one of the siblings has ended their parent.
bool AIPilot::Walk(std::vector<AITaskNode>& siblings, AITask* parent) {
    Prioritise(siblings);
    for (auto node = siblings.begin(); node != siblings.end();) {
        if (Visit(*node)) {
            ++node;
        } else if (node->task->OutlivesItsEnd()) {
            node->children.clear();
            node->task->AwaitRestart();
            ++node;
        } else if (parent && parent->OnChildEnded()) {
            return false;
        } else {
            node = siblings.erase(node);
        }
    }
    return true;
}

// False when the node's task has ended, by itself or through its children.
bool AIPilot::Visit(AITaskNode& node) {
    const std::uint32_t start = GetMicroseconds();
    AITask& task = *node.task;
    const bool goesOn = task.TakeTurn();
    const bool entered = goesOn && task.IsGranted();
    if (entered && node.children.empty()) {
        for (std::unique_ptr<AITask>& child : task.Expand()) AddInFront(node.children, std::move(child));
    }
    task.ClearFlags();
    timeUsed_ += GetMicroseconds() - start;

    return entered ? Walk(node.children, &task) : goesOn;
}
