#include "raster/render_list.h"

#include <span>

#include "imaging/render_flags.h"
#include "raster/triangle_filler.h"

void RenderList::Reset() {
    commands_.clear();
    triangles_.clear();
    gradients_.clear();
}

void RenderList::AddTriangle(const ClipTriangle& triangle, std::uint32_t renderFlags) {
    DrawRun* run = commands_.empty() ? nullptr : std::get_if<DrawRun>(&commands_.back());
    if (!run) run = &std::get<DrawRun>(commands_.emplace_back(DrawRun{triangles_.size()}));
    ++run->count;

    triangles_.push_back({ScreenPart(triangle)});
    if (renderFlags & RenderFlags::kPerspective) {
        triangles_.back().gradients = static_cast<int>(gradients_.size());
        gradients_.push_back(SetupGradients(triangle));
    }
}

void RenderList::Execute(Position first) const {
    TriangleFiller filler{RasterState{}};
    for (Position position = first; position < commands_.size(); ++position) {
        const RenderCommand& command = commands_[position];
        if (const auto* state = std::get_if<RasterState>(&command)) {
            filler = TriangleFiller{*state};
        } else if (const auto* run = std::get_if<DrawRun>(&command)) {
            for (const auto& [corners, gradients] : std::span{triangles_}.subspan(run->first, run->count)) {
                filler.Fill(corners, gradients == kNoGradients ? nullptr : &gradients_[gradients]);
            }
        } else {
            return;
        }
    }
}
