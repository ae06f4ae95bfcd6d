#pragma once

#include <string_view>
#include <vector>

#include "datagen/kit/colour/palette.h"
#include "datagen/kit/modelling/model.h"

// The paintwork of the game's machines. Light and shade move a colour along its ramp instead of towards black, so that
// every texel is one of the common colours and an orange stays fiery in the shadow.
namespace datagen {

struct Ink {
    const Gradient* ramp;  // null for a glaze, which lightens or darkens the ink beneath it
    float level;           // the place on the ramp in full light; for a glaze, a factor
    float gloss = 0.5f;
    bool glows = false;

    constexpr Ink Shaded(float factor) const { return {ramp, level * factor, gloss, glows}; }
};

namespace ink {
constexpr Ink Lamp(const Gradient& colours, float level) { return {&colours, level, 0, true}; }

constexpr Ink kSnow{&ramp::kSteel, 0.98f};
constexpr Ink kChrome{&ramp::kSteel, 0.74f, 0.9f};
constexpr Ink kSteelBlue{&ramp::kSteel, 0.56f};
constexpr Ink kGunmetal{&ramp::kSteel, 0.3f};
constexpr Ink kSoot{&ramp::kGrey, 0.1f, 0.2f};
constexpr Ink kCharcoal{&ramp::kGrey, 0.24f};
constexpr Ink kRed{&ramp::kRed, 0.58f};
constexpr Ink kPink{&ramp::kViolet, 0.84f};
constexpr Ink kOrange{&ramp::kFire, 0.54f};
constexpr Ink kYellow{&ramp::kGold, 0.88f};
constexpr Ink kBrass{&ramp::kFire, 0.72f, 0.8f};
constexpr Ink kGreen{&ramp::kGreen, 0.58f};
constexpr Ink kOlive{&ramp::kOlive, 0.68f, 0.2f};
constexpr Ink kSand{&ramp::kEarth, 0.88f, 0.2f};
constexpr Ink kCyan{&ramp::kCyan, 0.62f};
constexpr Ink kBlue{&ramp::kBlue, 0.66f};
constexpr Ink kViolet{&ramp::kViolet, 0.58f};

constexpr Ink kSeam{nullptr, 0.6f};
constexpr Ink kShade{nullptr, 0.8f};
}  // namespace ink

// How a figure is laid on a model. In all of them the figure's y runs up or forward.
enum class View {
    kPlan,     // (x, z), right through the model
    kProfile,  // (z, y), right through the model
    kDeck,     // (x, z), on what faces up
    kFlank,    // (z, y), on what faces sideways
    kRear,     // (x, y), on what faces back
    kFront,    // (-x, y), on what faces forward
    kFaces,    // both of the last two
};

// An ink with figures painted over it, each later one on top. It is used as a `Material`, with the light included.
class Coat {
public:
    Coat(Ink base) : base_(base) {}

    Coat With(View view, const Shape& figure, Ink colour) const;

    // A ring right round the model, between two heights or between two places along it.
    Coat Hoop(float fromY, float toY, Ink colour) const;
    Coat Band(float fromZ, float toZ, Ink colour) const;

    // A round light, brightest in its middle.
    Coat Lamp(View view, Point centre, float radius, const Gradient& colours) const;

    Rgba operator()(const Vec3& position, const Vec3& normal) const;

private:
    struct Layer {
        View view;
        Shape figure;
        Ink colour;
    };

    Ink base_;
    std::vector<Layer> layers_;
};

// The model in that coat, which stays on it wherever it is moved.
Model operator*(const Model& model, const Coat& coat);

// Parallel bars that fill a figure, at an angle to the upright.
Shape Hatched(const Shape& figure, float period, float degrees);

// Lettering the right way up for a `View`.
Shape Legend(std::string_view text, Point centre, float height);

Shape Star(Point centre, int points, float outerRadius, float innerRadius);
std::vector<Point> StarCorners(int points, float outerRadius, float innerRadius);

}  // namespace datagen
