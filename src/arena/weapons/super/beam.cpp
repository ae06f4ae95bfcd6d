// The fast's super weapon: two red beams that creep forward over the ground while the trigger is held, and burn the
// first thing that they touch.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "arena/effects/blasts/explosion.h"
#include "arena/random_offsets.h"
#include "arena/weapons/carried_sound.h"
#include "arena/weapons/super/super_weapon.h"
#include "core/clock.h"
#include "match/match_state.h"
#include "scene/segment_node.h"
#include "vehicles/ship/body/ground_contact.h"
#include "vehicles/ship/ship.h"

namespace {

// A chain of bands that starts at one side of the mount. Node 0 is the root, and the others hang under it.
class Beam {
public:
    Beam(PFrame& mount, const Vec3& position) {
        for (int index = 0; index <= kLastNode; ++index) {
            nodes_[index] = std::make_unique<PSegmentNode>(index > 0 ? nodes_[index - 1].get() : nullptr, kHalfWidth);
            nodes_[index]->Attach(index > 0 ? nodes_[0].get() : &mount);
            nodes_[index]->Shader(0)->SetColour(kColour);
        }
        nodes_[0]->Position() = position;
    }

    void Retract() {
        for (int index = 1; index <= kLastNode; ++index) nodes_[index]->Position() = Vec3Zero;
    }

    // Burns where the beam was last seen, and then lays it out anew.
    void Extend(float spacing, float jitter, float damage, int owner) {
        const std::optional<int> cut = Shape(spacing, jitter, Burn(damage, owner));
        if (cut) MarkCut(nodes_[*cut]->WorldPosition());
    }

private:
    static constexpr int kLastNode = 23;
    static constexpr float kHalfWidth = 5;
    static constexpr Colour kColour{250, 0, 0};
    static constexpr float kReach = 120;
    static constexpr float kHeight = 135;
    static constexpr float kHighestStep = 90;

    // Only the first node that touches anything hurts, but it hurts all that it touches.
    std::optional<int> Burn(float damage, int owner) const {
        for (int index = 1; index <= kLastNode; ++index) {
            if (BurnAround(nodes_[index]->WorldPosition(), damage, owner)) return index;
        }
        return std::nullopt;
    }

    static bool BurnAround(const Vec3& point, float damage, int owner) {
        bool touched = false;
        for (OShip* ship : ShipsInArena()) {
            if (ship->Slot() != owner && Distance(ship->BodyPosition(), point) < kReach) {
                ship->Damage(damage, owner);
                touched = true;
            }
        }
        for (BlastTarget* target : BlastTarget::All()) {
            if (Distance(target->BlastPosition(), point) < kReach) {
                target->Drain(damage);
                touched = true;
            }
        }
        return touched;
    }

    // Answers the node at which the beam is cut. Those beyond gather at the node that hit, so that it keeps its
    // contact, or at the last one before a step in the ground.
    std::optional<int> Shape(float spacing, float jitter, std::optional<int> hit) {
        const Matrix& root = nodes_[0]->world;
        std::optional<int> step;
        float lastGround = 0;
        Vec3 place;
        for (int index = 1; index <= kLastNode; ++index) {
            if (!step && index <= hit.value_or(kLastNode)) {
                const float along = static_cast<float>(index) * spacing;
                const Vec3 point = root.t + root.r2 * along;
                const float ground = LandscapeHeightAt(point);
                if (!hit && lastGround != 0 && std::abs(lastGround - ground) > kHighestStep) {
                    step = index;
                } else {
                    place = {0, ground + kHeight - point.y, along};
                    lastGround = ground;
                }
            }
            nodes_[index]->Position() = place + RandomOffset(RandomFraction) * jitter;
        }
        return hit ? hit : step;
    }

    // At most once in a full frame: at a higher frame rate the flashes would crowd out the world's other objects.
    void MarkCut(const Vec3& point) {
        if (lastMarkTick_ && static_cast<std::uint32_t>(TicksSince(*lastMarkTick_)) < kTicksPerFrame) return;
        lastMarkTick_ = TickCount;
        OExplosion::Spawn(point, {.sequence = "flash_s"});
        PlaySound(SoundId::kShieldHit, point);
    }

    std::array<std::unique_ptr<PSegmentNode>, kLastNode + 1> nodes_;
    std::optional<std::int32_t> lastMarkTick_;
};

struct BeamGrade {
    int ratedAs;                      // the level whose speed and power count
    std::optional<float> fixedPower;  // in place of the rated one
    float maxSpacing;
    float jitter;
    float framesPerPayment;
};

constexpr BeamGrade kGrades[kSecondaryLevelCount] = {
    {.ratedAs = 3, .maxSpacing = 45, .jitter = 20, .framesPerPayment = 30},
    {.ratedAs = 2, .maxSpacing = 60, .jitter = 34, .framesPerPayment = 20},
    {.ratedAs = 3, .fixedPower = 100, .maxSpacing = 90, .jitter = 50, .framesPerPayment = 10},
};

class SuperWeapon4 final : public SuperWeapon {
public:
    explicit SuperWeapon4(OWeaponMount& mount)
        : SuperWeapon(mount), beams_{Beam{*mount.Model(), {-35, 5, -15}}, Beam{*mount.Model(), {35, 5, -15}}} {}

    bool IsReady() const override { return true; }

    void Fire(const Shot& shot) override {
        firing_ = true;
        if (spacing_ != 0) return;
        PlaySound(SoundId::kBeamStart, shot.origin);
        hum_.Loop(*Mount().Model(), shot.origin);
    }

    void Tick() override {
        if (Paused) return;
        if (idleTicks_ > 0) {
            --idleTicks_;
            return;
        }

        const BeamGrade& grade = Grade();
        const ShotRating& rating = Ratings().Secondary(grade.ratedAs);
        const float growth = rating.speed * FrameStep;
        spacing_ = std::clamp(spacing_ + (std::exchange(firing_, false) ? growth : -growth), 0.0f, grade.maxSpacing);
        if (spacing_ > 0) {
            UseAmmunition(grade.framesPerPayment);
            const float damage = grade.fixedPower.value_or(rating.power) * kDamagePerPower * FrameStep;
            for (Beam& beam : beams_) beam.Extend(spacing_, grade.jitter, damage, Ship().Slot());
        } else {
            for (Beam& beam : beams_) beam.Retract();
            hum_.Stop();
        }
    }

private:
    static constexpr float kDamagePerPower = 0.04f;  // by one beam in one frame

    const BeamGrade& Grade() const { return kGrades[SecondaryLevelIndex(Level())]; }

    void UseAmmunition(float framesPerPayment) {
        framesUnpaid_ += FrameStep;
        if (framesUnpaid_ <= framesPerPayment) return;
        framesUnpaid_ -= framesPerPayment;
        Pay();
    }

    std::array<Beam, 2> beams_;
    int idleTicks_ = 19;  // the scene has to place the nodes before they may burn anything
    bool firing_ = false;
    float spacing_ = 0;  // from one node to the next
    float framesUnpaid_ = 0;
    CarriedSound hum_{SoundId::kBeamHum, CarriedSound::Voice::kOwn};
};

}  // namespace

std::unique_ptr<Weapon> CreateBeams(OWeaponMount& mount) { return std::make_unique<SuperWeapon4>(mount); }
