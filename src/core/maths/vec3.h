#pragma once

#include <cmath>

class TextStream;

struct Vec2 {
    float x = 0;
    float y = 0;

    float Length() const { return std::sqrt(x * x + y * y); }
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 v, float scale) { return {v.x * scale, v.y * scale}; }
    bool operator==(const Vec2&) const = default;
};

// A point or a direction. In the world x and z are horizontal and y is the altitude.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr Vec3 All(float value) { return {value, value, value}; }

    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    friend constexpr Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator-(const Vec3& v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vec3 operator*(const Vec3& v, float scale) { return {v.x * scale, v.y * scale, v.z * scale}; }
    friend constexpr Vec3 operator*(float scale, const Vec3& v) { return v * scale; }
    friend constexpr Vec3 operator/(const Vec3& v, float by) { return {v.x / by, v.y / by, v.z / by}; }
    constexpr Vec3& operator+=(const Vec3& other) { return *this = *this + other; }
    constexpr Vec3& operator-=(const Vec3& other) { return *this = *this - other; }
    constexpr Vec3& operator*=(float scale) { return *this = *this * scale; }
    constexpr Vec3& operator/=(float by) { return *this = *this / by; }
    bool operator==(const Vec3&) const = default;

    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    // A vector too short to have a direction becomes (1, 0, 0).
    Vec3 Normalized() const {
        constexpr float kShortest = 0x1p-22f;
        const float length = Length();
        return length > kShortest ? *this / length : Vec3{1, 0, 0};
    }
    void Normalize() { *this = Normalized(); }
};

inline constexpr Vec3 Vec3Zero{0, 0, 0};
inline constexpr Vec3 Vec3UnitX{1, 0, 0};
inline constexpr Vec3 Vec3UnitY{0, 1, 0};
inline constexpr Vec3 Vec3UnitZ{0, 0, 1};

constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 MulComponents(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vec3 Lerp(const Vec3& from, const Vec3& to, float share) { return from + (to - from) * share; }
constexpr float DistanceSquared(const Vec3& a, const Vec3& b) { return (a - b).LengthSquared(); }
inline float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }

// The two coordinates that remain when the vector is seen along an axis (0 to 2).
constexpr Vec2 Vec3PlaneCoords(const Vec3& v, int axis) { return {axis == 0 ? v.y : v.x, axis == 2 ? v.y : v.z}; }

TextStream& operator<<(TextStream& out, const Vec3& v);
