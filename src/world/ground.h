#pragma once

#include <optional>

#include "core/maths/vec3.h"
#include "core/ref.h"

class PAltMap;
class PTile;
class PTilePathMap;
struct PLandscapeCell;

// While it is on, a world that is built loads the path map of each of its tiles. A missing one switches it off.
inline bool PathMapsEnabled = false;

// A surface that answers for the ground within a rectangle of the world.
class PGroundProvider {
public:
    virtual ~PGroundProvider() = default;

    // Only x and z of the point count.
    virtual std::optional<float> HeightAt(const Vec3& point) const = 0;

    virtual float MinHeight() const = 0;
    virtual float MaxHeight() const = 0;
    virtual float ExtentX() const = 0;
    virtual float ExtentZ() const = 0;
    virtual Vec3 Origin() const = 0;

    // The cost of leaving a path cell in a direction; 0 without a path map.
    virtual int StepCost(int /*column*/, int /*row*/, int /*direction*/) const { return 0; }
};

// One tile of the landscape. It has a height everywhere, repeating beyond its square; 0 if the cell is empty.
class PLandscapeGround final : public PGroundProvider {
public:
    // `originX` is the x of the tile's first column, `originZ` the negated z of its first row.
    PLandscapeGround(const PLandscapeCell& cell, float originX, float originZ);
    ~PLandscapeGround() override;

    std::optional<float> HeightAt(const Vec3& point) const override;
    float MinHeight() const override { return origin_.y; }
    float MaxHeight() const override;
    float ExtentX() const override;
    float ExtentZ() const override;
    Vec3 Origin() const override { return origin_; }
    int StepCost(int column, int row, int direction) const override;

private:
    Ref<PTile> tile_;
    Vec3 origin_;  // y is the base height
    Ref<PTilePathMap> pathMap_;
};

// A raised surface, given by an altitude map.
class PAltMapGround final : public PGroundProvider {
public:
    explicit PAltMapGround(Ref<PAltMap> map);
    ~PAltMapGround() override;

    std::optional<float> HeightAt(const Vec3& point) const override;
    float MinHeight() const override;
    float MaxHeight() const override;
    float ExtentX() const override;
    float ExtentZ() const override;
    Vec3 Origin() const override;

private:
    Ref<PAltMap> map_;
};
