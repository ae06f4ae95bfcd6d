#include "arena/weapons/targets.h"

#include <algorithm>
#include <vector>

namespace {

template <class Target>
std::vector<Target*> Registry;

template <class Target>
void Unregister(Target* target) {
    std::vector<Target*>& targets = Registry<Target>;
    *std::ranges::find(targets, target) = targets.back();
    targets.pop_back();
}

}  // namespace

std::span<AimTarget* const> AimTarget::All() { return Registry<AimTarget>; }

AimTarget::AimTarget(const P3DObject* node) : node_(node) { Registry<AimTarget>.push_back(this); }

AimTarget::~AimTarget() { Unregister(this); }

std::span<BlastTarget* const> BlastTarget::All() { return Registry<BlastTarget>; }

BlastTarget::BlastTarget(float energy, const Vec3& position)
    : energy_(energy), initialEnergy_(energy), position_(position) {
    Registry<BlastTarget>.push_back(this);
}

BlastTarget::~BlastTarget() { Unregister(this); }
