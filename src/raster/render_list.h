#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "raster/raster_state.h"
#include "raster/triangle.h"

// The drawing commands of one frame. Objects record theirs before the screen is locked, each closing its own with
// `End`, and have them executed when their turn comes. The storage grows as needed and is kept from frame to frame.
class RenderList {
public:
    // Names a command. It stays valid while more are added, until `Reset`.
    using Position = std::size_t;

    void Reset();

    // Where the next command will stand.
    Position NextPosition() const { return commands_.size(); }

    void SetState(const RasterState& state) { commands_.emplace_back(state); }

    // Adds a triangle that lies on the screen. With the perspective flag it gets its gradients too.
    void AddTriangle(const ClipTriangle& triangle, std::uint32_t renderFlags);

    void End() { commands_.emplace_back(EndMark{}); }

    // Draws into `ScreenBase`, from the given command up to the next end mark.
    void Execute(Position first) const;

    std::size_t TriangleCount() const { return triangles_.size(); }

private:
    static constexpr int kNoGradients = -1;

    struct StoredTriangle {
        RasterTriangle corners;
        int gradients = kNoGradients;
    };

    struct DrawRun {
        std::size_t first = 0;
        std::size_t count = 0;
    };

    struct EndMark {};

    using RenderCommand = std::variant<RasterState, DrawRun, EndMark>;

    std::vector<RenderCommand> commands_;
    std::vector<StoredTriangle> triangles_;
    std::vector<PerspectiveGradients> gradients_;
};

inline RenderList RenderCommandBuffer;

inline void ExecuteRenderList(RenderList::Position first) { RenderCommandBuffer.Execute(first); }
