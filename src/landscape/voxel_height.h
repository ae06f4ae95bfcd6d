#pragma once

#include <cstdint>

// A height, or a change of height, as the voxel renderers count it: 2^18 to the world unit, in 32 bits.
// Steep rays pass the 8192 world units that fit, so arithmetic wraps; comparisons are signed.
class VoxelHeight {
public:
    static constexpr int kWorldUnitShift = 18;
    static constexpr int kCellShift = 21;   // a map cell's width, and one step of a landscape cell's base height
    static constexpr int kTexelShift = 20;  // one row of a wall texture

    // Turns an altitude byte of a tile with this altitude shift into a height.
    static constexpr int AltitudeShift(int tileAltShift) { return kCellShift - tileAltShift; }

    constexpr VoxelHeight(std::int32_t units = 0) : units_(units) {}

    constexpr std::int32_t Units() const { return units_; }
    constexpr std::uint32_t Bits() const { return static_cast<std::uint32_t>(units_); }

    friend constexpr VoxelHeight operator+(VoxelHeight a, VoxelHeight b) { return Wrap(a.Bits() + b.Bits()); }
    friend constexpr VoxelHeight operator-(VoxelHeight a, VoxelHeight b) { return Wrap(a.Bits() - b.Bits()); }
    friend constexpr VoxelHeight operator*(VoxelHeight a, int n) { return Wrap(a.Bits() * static_cast<unsigned>(n)); }
    constexpr VoxelHeight& operator+=(VoxelHeight other) { return *this = *this + other; }
    constexpr VoxelHeight& operator-=(VoxelHeight other) { return *this = *this - other; }

    friend constexpr bool operator==(VoxelHeight a, VoxelHeight b) { return a.units_ == b.units_; }
    friend constexpr bool operator<(VoxelHeight a, VoxelHeight b) { return a.units_ < b.units_; }
    friend constexpr bool operator<=(VoxelHeight a, VoxelHeight b) { return a.units_ <= b.units_; }

private:
    static constexpr VoxelHeight Wrap(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

    std::int32_t units_;
};
