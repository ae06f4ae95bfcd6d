#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "landscape/render_state.h"

// One tile's cells, one ray and a narrow image, bound in `VoxelState` for a single stretch.
struct StretchRig {
    static constexpr int kPitch = 4;
    static constexpr int kRows = 64;
    static constexpr int kBottom = (kRows - 1) * kPitch;
    static constexpr int kHeightShift = 20;
    static constexpr int kStep = 1 << kHeightShift;  // of altitude

    int Step() const { return 1 << heightShift; }

    void SetCell(int column, int row, int colour, int altitude) {
        cells[row * 256 + column * 2] = static_cast<std::uint8_t>(colour);
        cells[row * 256 + column * 2 + 1] = static_cast<std::uint8_t>(altitude);
    }

    // `slope` is the size of the minor axis's step.
    void Aim(int octant, int slope) {
        constexpr int kSignX[] = {1, 1, -1, -1, -1, -1, 1, 1};
        constexpr int kSignY[] = {-1, -1, -1, -1, 1, 1, 1, 1};
        const bool alongX = octant == 0 || octant == 3 || octant == 4 || octant == 7;
        column.Octant = octant;
        column.StepX = kSignX[octant] * (alongX ? kOneCell : slope);
        column.StepY = kSignY[octant] * (alongX ? slope : kOneCell);
        column.PackedStep = static_cast<std::uint32_t>(slope) << 16 | (alongX ? 2 : 256);
    }

    void Bind(int tileX, int tileY, int samples, int lod = 0) {
        VoxelState = {.ScreenBase = pixels.data(),
                      .ZBufferBase = reinterpret_cast<std::uint8_t*>(depths.data()),
                      .Pitch = kPitch,
                      .LayerIndex = lod,
                      .Lod = lod,
                      .CurrentRay = &ray,
                      .CurrentColumn = &column,
                      .ColumnStepX = column.StepX,
                      .ColumnStepY = column.StepY,
                      .LastOctant = column.Octant,
                      .TexelBase = cells.data(),
                      .HeightShift = heightShift,
                      .HeightShiftLow = heightShift - 16,
                      .SampleCount = samples,
                      .TileX = tileX,
                      .TileY = tileY};
    }

    // The colours that the ray has painted, from the bottom up.
    std::vector<int> Painted() const {
        std::vector<int> colours;
        for (int offset = kBottom; offset > ray.ScreenOffset; offset -= kPitch) colours.push_back(pixels[offset]);
        return colours;
    }

    // What the next stretch starts from.
    std::array<int, 4> RayState() const {
        return {ray.RayHeight.Units(), ray.HeightStep.Units(), ray.RowHeight.Units(), ray.ScreenOffset};
    }

    // Rough ground of any colours, and a ray that looks down on it. The ray's height stays odd, so it never equals a
    // top.
    void Randomise(std::mt19937& random) {
        for (std::size_t offset = 0; offset < cells.size(); offset += 2) {
            const auto bits = random();
            cells[offset] = static_cast<std::uint8_t>(bits % 40);
            cells[offset + 1] = static_cast<std::uint8_t>(20 + (bits >> 8) % 12);
        }
    }
    void RandomiseRay(std::mt19937& random) {
        ray = {.ScreenOffset = kBottom};
        const auto step = static_cast<unsigned>(Step());
        ray.RayHeight = static_cast<int>(24 * step + random() % (10 * step)) | 1;
        ray.HeightStep = -static_cast<int>(random() % step & ~1u);
        ray.RowHeight = static_cast<int>((step / 16 + random() % step) & ~1u);
        ray.SlopeDelta = ray.RowHeightDelta = static_cast<int>(2 + random() % 4000 * 2);
        std::ranges::fill(pixels, 0);
        std::ranges::fill(depths, 0);
    }

    std::vector<std::uint8_t> cells = std::vector<std::uint8_t>(128 * 256);
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kRows * kPitch);
    std::vector<std::uint32_t> depths = std::vector<std::uint32_t>(kRows * kPitch + 1);
    PVoxelRay ray{.ScreenOffset = kBottom};
    PVoxelColumn column;
    int heightShift = kHeightShift;  // of the tile
};

inline std::vector<std::uint8_t> RandomBytes(std::mt19937& random, int count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}
