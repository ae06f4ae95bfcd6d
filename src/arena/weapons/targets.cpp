#include "arena/weapons/targets.h"

#include <vector>

#include "arena/erase_unordered.h"

namespace {

template <class Target>
std::vector<Target*> Registry;

}  // namespace

std::span<AimTarget* const> AimTarget::All() { return Registry<AimTarget>; }

AimTarget::AimTarget(const P3DObject* node) : node_(node) { Registry<AimTarget>.push_back(this); }

AimTarget::~AimTarget() { EraseUnordered(Registry<AimTarget>, this); }

std::span<BlastTarget* const> BlastTarget::All() { return Registry<BlastTarget>; }

BlastTarget::BlastTarget(float energy, const Vec3& position)
    : energy_(energy), initialEnergy_(energy), position_(position) {
    Registry<BlastTarget>.push_back(this);
}

BlastTarget::~BlastTarget() { EraseUnordered(Registry<BlastTarget>, this); }
