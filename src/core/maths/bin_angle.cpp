#include "core/maths/bin_angle.h"

#include <algorithm>
#include <numbers>

#include "core/text/text_stream.h"

namespace {

// Summed as a series so that the table exists before any static object and is the same with every maths library.
constexpr double SineOf(double radians) {
    constexpr int kLastPower = 41;
    double term = radians;
    double sum = term;
    for (int power = 3; power <= kLastPower; power += 2) {
        term *= -radians * radians / ((power - 1) * power);
        sum += term;
    }
    return sum;
}

constexpr std::array<float, 1024> MakeSineTable() {
    std::array<float, 1024> table{};
    const double step = 2 * std::numbers::pi_v<float> / static_cast<double>(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<float>(SineOf(static_cast<double>(i) * step));
    return table;
}

}  // namespace

constinit const std::array<float, 1024> SineTable = MakeSineTable();

AngleTriple Vec3ToAngles(const Vec3& direction) {
    const double pitch = std::asin(std::clamp<double>(-direction.y, -1, 1));
    const double heading = std::atan2(double{direction.x}, double{direction.z});
    return {RadiansToBinAngle(pitch), RadiansToBinAngle(heading), 0};
}

void PrintAngles(TextStream& out, const AngleTriple& angles) {
    const auto degrees = [](BinAngle angle) { return static_cast<int>(angle * kDegreesPerUnit); };
    out << " (" << degrees(angles.x) << ", " << degrees(angles.y) << ", " << degrees(angles.z) << ")";
}
