#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/objects/object.h"

class OShip;
class OSprite;

// The bits are part of a network message.
namespace ShockwaveFlags {
inline constexpr std::uint32_t kFollowsGround = 0x01;
inline constexpr std::uint32_t kEndsInGround = 0x02;  // given alone, it also keeps the centre off the ground
inline constexpr std::uint32_t kLoops = 0x04;         // otherwise a sprite ends with its sequence
inline constexpr std::uint32_t kBounces = 0x08;       // off rising ground
inline constexpr std::uint32_t kUnevenAcceleration = 0x10;
inline constexpr std::uint32_t kUnevenSpeed = 0x20;
}  // namespace ShockwaveFlags

// Any other number looks like sparks too.
enum class ShockwaveKind : std::int32_t { kSparks, kFireWall };

struct ShockwaveSetup {
    std::uint32_t flags = 0;
    int count = 0;              // sprites; at most 256 are made
    std::int32_t duration = 0;  // ticks
    float speed = 0;
    float acceleration = 0;
    float radius = 0;
    ShockwaveKind kind = ShockwaveKind::kSparks;
    float size = 1;  // scales the sprites, the push and the damage
};

// A ring of sprites that spreads over the ground, and lifts and hurts whatever it passes, its owner too.
class OShockwave final : public OObject {
public:
    // `owner` is the slot that is credited with the damage. The wave releases itself.
    static OShockwave& Spawn(int owner, const Vec3& centre, const ShockwaveSetup& setup);

    ~OShockwave() override;

    void Update() override;

private:
    struct Spoke {
        std::unique_ptr<OSprite> sprite;  // null once it has ended
        float radius;
        float speed;
        float acceleration;
    };

    OShockwave(int owner, const Vec3& centre, const ShockwaveSetup& setup);

    bool Has(std::uint32_t flag) const { return setup_.flags & flag; }
    float Spread();
    bool PlaceSprite(Spoke& spoke, double angle) const;
    void Accelerate(Spoke& spoke) const;
    void Hit(OShip& ship, float ringRadius) const;
    float Damage() const;

    int owner_;
    ShockwaveSetup setup_;
    std::int32_t endTick_;
    std::vector<Spoke> spokes_;
};

void LoadShockwavesData();
void UnloadShockwavesData();
