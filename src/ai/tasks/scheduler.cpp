#include "ai/tasks/scheduler.h"

#include "ai/tasks/pilot.h"

void AIScheduler::Run() {
    if (pilots_.empty()) return;
    const auto share = static_cast<std::uint32_t>(kBudget / pilots_.size());
    std::uint32_t carry = 0;
    for (AIPilot* pilot : pilots_) carry = pilot->StepTasks(share + carry);
}
