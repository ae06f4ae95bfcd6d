#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/objects/object.h"

class OEmeter;
class OSprite;

struct ElectricWaveSetup {
    int count = 0;              // sprites; at most 32 are made
    std::int32_t duration = 0;  // ticks
    float speed = 0;
    float acceleration = 0;
    float radius = 0;
    float size = 1;  // scales the sprites and their reach
};

// A ring of sparking sprites that spirals outwards over the ground. Each shakes and hurts what is near it, the owner
// too; on a client the wave is only a picture.
class OElectricWave final : public OObject {
public:
    // `owner` is the slot that is credited with the damage. The wave releases itself.
    static OElectricWave& Spawn(int owner, const Vec3& centre, const ElectricWaveSetup& setup);

    ~OElectricWave() override;

    void Update() override;

private:
    struct Spark {
        std::unique_ptr<OSprite> sprite;
        OwnedObject<OEmeter> trail;
    };

    OElectricWave(int owner, const Vec3& centre, const ElectricWaveSetup& setup);

    Vec3 GroundPoint(int spark) const;
    void Shock(const Vec3& point) const;

    int owner_;
    ElectricWaveSetup ring_;  // with the radius and the speed of the moment
    std::int32_t endTick_;
    std::vector<Spark> sparks_;
};

void LoadElectricWavesData();
void UnloadElectricWavesData();
