// The arena's places of interest, as areas on the world's grid of path cells.
#pragma once

#include <memory>
#include <vector>

#include "world/objects/world_object.h"
#include "world/paths/path_search.h"

class OBonus;

class AITargetBase {
public:
    virtual ~AITargetBase() = default;

    // Whether the path cell lies near the target, enabled or not.
    virtual bool Accepts(int column, int row) const = 0;

    // A target whose state follows from its object ignores these two.
    virtual void Enable() {}
    virtual void Disable() {}
    virtual bool IsEnabled() const = 0;
};

// An octagon that reaches `radius` cells along the grid's axes.
class AITarget : public AITargetBase {
public:
    bool Accepts(int column, int row) const final;

    // Needs a current world.
    void MoveTo(const Vec3& position);

protected:
    explicit AITarget(int radius) : radius_(radius) {}

private:
    PPathCell cell_;
    int radius_;
};

// Where an object stood when the target was made.
class AIObjectTarget : public AITarget {
public:
    explicit AIObjectTarget(const PWorldObject& object);
    bool IsEnabled() const override { return true; }
};

// Enabled while the bonus is there to be taken.
class AIBonusTarget final : public AIObjectTarget {
public:
    explicit AIBonusTarget(OBonus& bonus);
    bool IsEnabled() const override;

private:
    WeakObject<OBonus> bonus_;
};

// The player's ship. The computer's ship moves it along.
class AIOpponentTarget final : public AITarget {
public:
    AIOpponentTarget() : AITarget(kRadius) {}

    void Enable() override { enabled_ = true; }
    void Disable() override { enabled_ = false; }
    bool IsEnabled() const override { return enabled_; }

private:
    static constexpr int kRadius = 2;

    bool enabled_ = true;
};

// Accepts what any of its enabled members accepts.
class AITargetGroup final : public AITargetBase {
public:
    bool Accepts(int column, int row) const override;
    void Enable() override { enabled_ = true; }
    void Disable() override { enabled_ = false; }
    bool IsEnabled() const override { return enabled_; }

    void Add(AITargetBase& borrowed) { members_.push_back(&borrowed); }
    void Add(std::unique_ptr<AITargetBase> owned);
    void Clear();

private:
    std::vector<AITargetBase*> members_;
    std::vector<std::unique_ptr<AITargetBase>> owned_;
    bool enabled_ = true;
};

inline AIOpponentTarget OpponentTarget;

inline AITargetGroup AIFuelBonusGroup;
inline AITargetGroup AIShieldBonusGroup;
inline AITargetGroup AIGeyserGroup;
inline AITargetGroup AIShipGroup;

void ClearTargetGroups();
