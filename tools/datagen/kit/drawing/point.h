#pragma once

#include <cmath>
#include <numbers>

namespace datagen {

// A place in a plane. On a canvas y runs down, and pixel (x, y) has its centre at (x + 0.5, y + 0.5).
struct Point {
    constexpr Point() = default;
    constexpr Point(float x, float y) : x{x}, y{y} {}

    float x = 0, y = 0;
};

// The kit takes all its angles in degrees.
constexpr float Radians(float degrees) { return degrees * (std::numbers::pi_v<float> / 180); }

constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
constexpr Point operator*(Point p, float k) { return {p.x * k, p.y * k}; }
constexpr float Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
constexpr float Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline float Length(Point p) { return std::sqrt(Dot(p, p)); }

// Angles run from +x towards +y, which on a canvas is clockwise from three o'clock.
inline Point Polar(float degrees, float radius = 1) {
    return {std::cos(Radians(degrees)) * radius, std::sin(Radians(degrees)) * radius};
}
inline float AngleOf(Point p) { return std::atan2(p.y, p.x) / Radians(1); }
inline Point Rotated(Point p, float degrees) {
    const Point axis = Polar(degrees);
    return {p.x * axis.x - p.y * axis.y, p.x * axis.y + p.y * axis.x};
}

// How far along the segment, 0 to 1, its nearest point to `p` lies.
constexpr float AlongSegment(Point p, Point from, Point to) {
    const float span = Dot(to - from, to - from);
    const float t = span > 0 ? Dot(p - from, to - from) / span : 0;
    return t < 0 ? 0 : t > 1 ? 1 : t;
}
inline float DistanceToSegment(Point p, Point from, Point to) {
    return Length(p - from - (to - from) * AlongSegment(p, from, to));
}

}  // namespace datagen
