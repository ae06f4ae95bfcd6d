#include "arena/effects/blasts/shockwave.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "arena/effects/blasts/pushes.h"
#include "arena/weapons/targets.h"
#include "core/console/streams.h"
#include "core/maths/random.h"
#include "imaging/colour/color_tables.h"
#include "scene/scene_root.h"
#include "scene/sprite.h"
#include "vehicles/ship/body/ground_contact.h"
#include "vehicles/ship/ship.h"
#include "vehicles/ship/slots.h"

namespace {

constexpr const char* kFireSequence = "firwal_s";
constexpr const char* kSparkSequence = "etrail_s";

constexpr int kMaxSprites = 256;
constexpr float kFireScale = 5;
constexpr float kSparkScale = 2;

// Heights above the ground.
constexpr float kCentreHeight = 10;
constexpr float kRingHeight = 5;
constexpr float kFireHeight = 100;

constexpr float kAccelerationJitter = 0.03f;
constexpr float kSpeedJitter = 1.1f;

// The ring acts on what is within its reach on either side. All of these are per frame and for size 1.
constexpr float kReach = 150;
constexpr float kOutwardPush = 80;
constexpr float kLiftPerUnitInReach = 2;
constexpr float kDamage = 4;

std::array<Ref<PBtmSeq>, 3> HeldSequences;

}  // namespace

OShockwave& OShockwave::Spawn(int owner, const Vec3& centre, const ShockwaveSetup& setup) {
    const bool airborne = setup.flags == ShockwaveFlags::kEndsInGround;
    const float height = airborne ? centre.y : LandscapeHeightAt(centre) + kCentreHeight;
    return *new OShockwave{owner, {centre.x, height, centre.z}, setup};
}

OShockwave::OShockwave(int owner, const Vec3& centre, const ShockwaveSetup& setup)
    : OObject{centre}, owner_{owner}, setup_{setup}, endTick_{AddTicks(TickCount, setup.duration)} {
    const bool fire = setup.kind == ShockwaveKind::kFireWall;
    const Ref<PBtmSeq> sequence = FindBitmapSequence(fire ? kFireSequence : kSparkSequence);

    for (int left = std::min(setup.count, kMaxSprites); left > 0; --left) {
        auto sprite = std::make_unique<OSprite>(CurrentSceneRoot);
        sprite->Play(sequence, Has(ShockwaveFlags::kLoops) ? PlayMode::kLoop : PlayMode::kOnce);
        sprite->scale = setup.size * (fire ? kFireScale : kSparkScale);
        sprite->Position() = centre + Vec3{0, fire ? kFireHeight : 0, 0};
        sprite->table = Ref<PColorLut>::Share(AlphaMix);
        spokes_.push_back({std::move(sprite), setup.radius, setup.speed, setup.acceleration});
    }
    Activate();
}

OShockwave::~OShockwave() = default;

void OShockwave::Update() {
    const float ringRadius = Spread();

    for (OShip* ship : ShipsInArena()) Hit(*ship, ringRadius);
    for (BlastTarget* target : BlastTarget::All()) {
        if (std::abs(Distance(target->BlastPosition(), Position()) - ringRadius) < kReach) target->Drain(Damage());
    }
    if (TicksSince(endTick_) > 0) ReleaseDeferred();
}

// Answers the ring's mean radius, in which the sprites that have ended count as 0.
float OShockwave::Spread() {
    const auto count = static_cast<float>(spokes_.size());
    float radii = 0;

    for (std::size_t index = 0; index < spokes_.size(); ++index) {
        Spoke& spoke = spokes_[index];
        if (!spoke.sprite) continue;

        spoke.radius += spoke.speed * FrameStep;
        radii += spoke.radius;
        const bool inGround = !PlaceSprite(spoke, static_cast<double>(index) / count * 2 * std::numbers::pi);
        if (inGround && Has(ShockwaveFlags::kBounces)) {
            spoke.radius -= spoke.speed * FrameStep;
            spoke.speed = -spoke.speed;
            spoke.acceleration = -spoke.acceleration;
        }
        Accelerate(spoke);
        if ((inGround && Has(ShockwaveFlags::kEndsInGround)) || spoke.sprite->HasEnded()) spoke.sprite.reset();
    }
    return spokes_.empty() ? 0 : radii / count;
}

// False when the sprite has run into the ground.
bool OShockwave::PlaceSprite(Spoke& spoke, double angle) const {
    Vec3& place = spoke.sprite->Position();
    place.x = Position().x + static_cast<float>(std::sin(angle)) * spoke.radius;
    place.z = Position().z + static_cast<float>(std::cos(angle)) * spoke.radius;

    const float ground = LandscapeHeightAt(place);
    const float height = Has(ShockwaveFlags::kFollowsGround) ? ground + kRingHeight : place.y;
    place.y = setup_.kind == ShockwaveKind::kFireWall ? height + setup_.size * kFireHeight : height;
    return height + kRingHeight >= ground;
}

void OShockwave::Accelerate(Spoke& spoke) const {
    spoke.speed += spoke.acceleration * FrameStep;
    if (Has(ShockwaveFlags::kUnevenAcceleration)) spoke.acceleration += (RandomUnit() - 0.5f) * kAccelerationJitter;
    if (Has(ShockwaveFlags::kUnevenSpeed)) spoke.speed += (RandomUnit() - 0.5f) * kSpeedJitter;
}

void OShockwave::Hit(OShip& ship, float ringRadius) const {
    for (int booster = 0; booster < kBoosterCount; ++booster) {
        const Vec3 offset = ship.BoosterPosition(booster) - Position();
        const float inReach = kReach - std::abs(offset.Length() - ringRadius);
        if (!(inReach > 0)) continue;

        const Vec3 outward = offset.Normalized() * kOutwardPush;
        const Vec3 push{outward.x, inReach * kLiftPerUnitInReach, outward.z};
        ship.Body().AddPointForce(booster, LastingPush(push * setup_.size));
        ship.Damage(Damage(), owner_);
    }
}

float OShockwave::Damage() const { return setup_.size * FrameStep * kDamage; }

void LoadShockwavesData() {
    ConsoleOut << "Loading data for shockwaves effects.\n";
    HeldSequences = {FindBitmapSequence(kFireSequence), FindBitmapSequence("React_s"),
                     FindBitmapSequence(kSparkSequence)};
}

void UnloadShockwavesData() { HeldSequences = {}; }
