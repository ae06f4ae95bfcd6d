#include "datagen/models/liveries.h"

namespace datagen {
namespace {

using enum Chassis;
using enum Motif;
using namespace ink;

// Every fifth is a boss, which the game adds to the picture: dark paint would not show.
constexpr Livery kLiveries[kLiveryCount] = {
    {kHandy, kCyan, kSnow, kStripes, &ramp::kFire},         // Sky
    {kMedium, kBlue, kSnow, kStripes, &ramp::kFire},        // Smith
    {kFast, kRed, kSnow, kStripes, &ramp::kCyan},           // Mathilda
    {kHandy, kYellow, kCharcoal, kTiger, &ramp::kCyan},     // Hacky
    {kTruck, kOrange, kYellow, kChevrons, &ramp::kFire},    // Bruce
    {kMedium, kGreen, kYellow, kChevrons, &ramp::kFire},    // Cash
    {kFast, kSnow, kBlue, kLightning, &ramp::kCyan},        // Freeze
    {kTruck, kRed, kSnow, kChequers, &ramp::kFire},         // Fat boy
    {kMedium, kViolet, kYellow, kLightning, &ramp::kCyan},  // Brunhilde
    {kHandy, kPink, kSnow, kChevrons, &ramp::kViolet},      // Nicol
    {kFast, kYellow, kViolet, kChequers, &ramp::kViolet},   // Jazz
    {kTruck, kBlue, kYellow, kLightning, &ramp::kCyan},     // Tempest
    {kHandy, kOrange, kSnow, kChequers, &ramp::kCyan},      // Smile
    {kFast, kCharcoal, kOrange, kChevrons, &ramp::kFire},   // Cole
    {kMedium, kRed, kSnow, kTiger, &ramp::kFire},           // Blade
    {kTruck, kSand, kOlive, kTiger, &ramp::kGreen},         // Brain
    {kHandy, kGreen, kViolet, kLightning, &ramp::kFire},    // Jam
    {kTruck, kSnow, kRed, kStripes, &ramp::kCyan},          // Lazer
    {kMedium, kChrome, kGreen, kChequers, &ramp::kGreen},   // Shapeless
    {kFast, kCyan, kYellow, kTiger, &ramp::kCyan},          // Stunka
};

// Negative in the first half of every period.
float Alternating(float place, float period) {
    return std::abs(std::remainder(place - period / 4, period)) - period / 4;
}

// Negative where the trim colour lies, at a distance `x` from the centre line and a place `z` along it.
float MotifAt(Motif motif, float x, float z) {
    switch (motif) {
        case kStripes: return std::abs(x - 13) - 8;
        case kChevrons: return Alternating(z + 1.1f * x, 84) + 7;
        case kChequers: return std::max(Alternating(x - 7.5f, 30) * Alternating(z, 52), x - 22.5f);
        case kTiger: return Alternating(z + 0.7f * x + 5 * std::sin(x / 7), 52) + 14 - std::min(x, 40.0f) * 0.22f;
        case kLightning: return std::abs(x - 20 - 0.3f * std::remainder(z, 76.0f)) - 8;
    }
    return 1;
}

}  // namespace

Coat Livery::Paintwork() const {
    const Shape figure{
        [pattern = motif](Point p) { return MotifAt(pattern, std::abs(p.x), p.y); }, {-200, -200}, {200, 200}};
    return Coat{body}.With(View::kPlan, figure, trim);
}

Livery LiveryOf(int pilotNumber) {
    Livery livery = kLiveries[pilotNumber - 1];
    livery.number = pilotNumber;
    return livery;
}

Livery HouseLivery(Chassis chassis) { return {chassis, kOrange.Shaded(1.1f), kSnow, kStripes, &ramp::kCyan}; }

}  // namespace datagen
