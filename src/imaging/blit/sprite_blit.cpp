#include "imaging/blit/sprite_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "core/maths/convert.h"
#include "imaging/bitmap/bitmap_sequence.h"
#include "imaging/bitmap/run_codes.h"
#include "imaging/blit/pixel_modes.h"
#include "imaging/blit/samplers.h"
#include "imaging/colour/color_tables.h"
#include "platform/display/screen.h"

namespace blit {
namespace {

constexpr float kSmallestZoom = 0.25f;
constexpr float kLargestZoom = 4;
constexpr int kLargestGroup = 4;

// The visible part of the scaled sprite along one axis, in destination pixels.
struct Extent {
    int begin;
    int end;
    int skipped;  // cut off before `begin`
};

// A sprite placed on the screen: all that the loops need to know apart from the pixel mode.
struct Job {
    const PBitmap& source;
    std::uint8_t* frame;
    int pitch;
    Extent columns;
    Extent rows;
    float zoom;
    float inverse = 1 / zoom;
    std::uint32_t step = static_cast<std::uint32_t>(inverse * kOne);
    const std::uint8_t* average = Average50 ? Average50->Entries() : nullptr;

    double ToSource(int pixels) const { return pixels * static_cast<double>(inverse); }
    std::uint32_t StartPosition() const { return static_cast<std::uint32_t>(ToSource(columns.skipped) * kOne); }
    int SourceRow(int y) const {
        return std::min(static_cast<int>(ToSource(y - rows.begin + rows.skipped)), source.Height() - 1);
    }
};

// The sign bit settles what comparisons cannot, so that even a NaN becomes a usable zoom.
float ClampZoom(float zoom) {
    if (std::signbit(zoom)) return kSmallestZoom;
    return zoom <= kLargestZoom ? std::max(zoom, kSmallestZoom) : kLargestZoom;
}

std::optional<Extent> Place(float position, int hotSpot, int sourceSize, double zoom, int screenSize) {
    const double corner = position - hotSpot * zoom;
    if (!(std::abs(corner) < std::numeric_limits<int>::max()) || corner >= screenSize) return std::nullopt;
    const int start = static_cast<int>(corner);
    const int begin = std::max(start, 0);
    const int end = std::min(start + static_cast<int>(sourceSize * zoom), screenSize);
    if (begin >= end) return std::nullopt;
    return Extent{begin, end, begin - start};
}

template <class DrawRow>
void ForEachRowGroup(const Job& job, DrawRow drawRow) {
    const int largestGroup = job.zoom > 1 ? kLargestGroup : 1;
    for (int y = job.rows.begin; y < job.rows.end;) {
        const int sourceRow = job.SourceRow(y);
        const int limit = std::min(largestGroup, job.rows.end - y);
        int groupRows = 1;
        while (groupRows < limit && job.SourceRow(y + groupRows) == sourceRow) ++groupRows;
        const std::ptrdiff_t offset = std::ptrdiff_t{y} * job.pitch;
        drawRow(FrameRow{job.frame + offset, offset, job.pitch, groupRows}, sourceRow);
        y += groupRows;
    }
}

// Plain sources.

void CopyRows(const Job& job) {
    ForEachRowGroup(job, [&](const FrameRow& row, int sourceRow) {
        std::memcpy(row.pixels + job.columns.begin, job.source.PixelAt(job.columns.skipped, sourceRow),
                    job.columns.end - job.columns.begin);
    });
}

template <class Sampler, class Mode, class Test>
void DrawRows(const Job& job, Mode mode, Test test) {
    const std::uint32_t start = job.StartPosition();
    ForEachRowGroup(job, [&](const FrameRow& row, int sourceRow) {
        const Sampler sampler{Stretch{job.source.Row(sourceRow), start, job.step, job.average}};
        FillSpan(row, job.columns.begin, job.columns.end, sampler, mode, test);
    });
}

template <class Test>
void DrawFilteredRows(const Job& job, Test test) {
    if (job.zoom <= 0.5f) return DrawRows<ShrinkRow<2>>(job, Opaque{}, test);
    if (job.zoom < 1) return DrawRows<ShrinkRow<1>>(job, Opaque{}, test);
    if (job.zoom < 2) return DrawRows<EnlargeRow<0>>(job, Opaque{}, test);
    DrawRows<EnlargeRow<kHalf>>(job, Opaque{}, test);
}

// Coded sources.

// Calls drawRun(kind, stretch, begin, end) for each visible literal run of a row. The position is kept relative to the
// current run, and what is left of it carries into the next.
template <class DrawRun>
void ForEachRun(const Job& job, int sourceRow, DrawRun drawRun) {
    const std::span<const std::uint8_t> block = job.source.PixelBlock();
    std::size_t at = RowOffset(block, sourceRow);
    int toSkip = static_cast<int>(job.StartPosition() >> kFractionBits);
    std::uint32_t position = job.zoom > 1 ? job.StartPosition() & kFractionMask : 0;

    for (int x = job.columns.begin, column = 0; x < job.columns.end && column < job.source.Width();) {
        const RunCode run = RunCode::Decode(block[at]);
        if (run.kind == RunKind::kEndOfRow) return;
        at += 1 + run.DataBytes();
        column += run.length;

        const int skipped = std::min(toSkip, run.length);
        toSkip -= skipped;
        const std::uint32_t length = run.length - skipped;
        const std::uint32_t runEnd = length * kOne;
        const int covered = position < runEnd ? static_cast<int>((runEnd - position + job.step - 1) / job.step) : 0;
        if (covered > 0 && run.kind != RunKind::kSkip) {
            const Stretch stretch{block.subspan(at - length, length), position, job.step, job.average};
            drawRun(run.kind, stretch, x, std::min(x + covered, job.columns.end));
        }
        x += covered;
        position = position + covered * job.step - runEnd;
    }
}

template <class Sampler, class Mode, class Test>
void DrawRuns(const Job& job, Mode mode, Test test, bool translucentRuns) {
    const Blended averaged{{}, job.average, kPaletteIndexBits};
    ForEachRowGroup(job, [&](const FrameRow& row, int sourceRow) {
        ForEachRun(job, sourceRow, [&](RunKind kind, const Stretch& stretch, int begin, int end) {
            if (translucentRuns && kind == RunKind::kTranslucent) {
                FillSpan(row, begin, end, Nearest{stretch}, averaged, test);
            } else {
                FillSpan(row, begin, end, Sampler{stretch}, mode, test);
            }
        });
    });
}

template <class Test>
void DrawFilteredRuns(const Job& job, Test test, bool translucentRuns) {
    if (job.zoom < 0.5f) return DrawRuns<ShrinkRunByFours>(job, Opaque{}, test, translucentRuns);
    if (job.zoom < 1) return DrawRuns<ShrinkRunByPairs>(job, Opaque{}, test, translucentRuns);
    if (job.zoom <= 2) return DrawRuns<EnlargeRunSlightly>(job, Opaque{}, test, translucentRuns);
    DrawRuns<EnlargeRunGreatly>(job, Opaque{}, test, translucentRuns);
}

// Choosing the loop.

template <class Mode, class Test>
void DrawUnfiltered(const Job& job, std::uint32_t flags, Mode mode, Test test) {
    if (job.source.IsCoded()) return DrawRuns<Nearest>(job, mode, test, flags & BlitFlags::kTranslucentRuns);
    if (flags & BlitFlags::kColourKey) return DrawRows<Nearest>(job, Keyed<Mode>{mode}, test);
    DrawRows<Nearest>(job, mode, test);
}

bool CoversAllColourPairs(const PColorLut* table) {
    return table && table->Entries() && table->Size1() >= kPaletteSize && table->Size2() >= kPaletteSize;
}

template <class Test>
void DrawInMode(const Job& job, const PSpriteBlit& blit, std::uint32_t flags, Test test) {
    const std::uint32_t keyOnly = flags & BlitFlags::kColourKey;
    if (CoversAllColourPairs(blit.translucency)) {
        const Blended blended{{}, blit.translucency->Entries(), blit.translucency->Index2Bits()};
        if (flags & BlitFlags::kDisplaced) {
            return DrawUnfiltered(job, keyOnly, Displaced{blended, blit.displacement}, test);
        }
        return DrawUnfiltered(job, keyOnly, blended, test);
    }
    if (flags & BlitFlags::kDepthCue) {
        return DrawUnfiltered(job, keyOnly, Recoloured{{}, DepthCueing->Row(blit.depthCueLevel)}, test);
    }
    if ((flags & BlitFlags::kFiltered) && job.zoom != 1) {
        if (job.source.IsCoded()) return DrawFilteredRuns(job, test, flags & BlitFlags::kTranslucentRuns);
        return DrawFilteredRows(job, test);
    }
    if (job.zoom == 1 && !job.source.IsCoded() && !(flags & (BlitFlags::kColourKey | BlitFlags::kDepthTest))) {
        return CopyRows(job);
    }
    DrawUnfiltered(job, flags, Opaque{}, test);
}

std::uint32_t UsableFlags(std::uint32_t flags) {
    if (!Average50) flags &= ~(BlitFlags::kFiltered | BlitFlags::kTranslucentRuns);
    if (!DepthCueing) flags &= ~BlitFlags::kDepthCue;
    if (!DepthBuffer) flags &= ~BlitFlags::kDepthTest;
    return flags;
}

void DrawInto(std::uint8_t* frame, const PScreen& screen, const PSpriteBlit& blit) {
    const PBitmap* source = blit.source;
    if (!frame || !source || !source->HasPixels() || source->BytesPerPixel() != 1) return;

    const float zoom = ClampZoom(blit.zoom);
    const std::optional<Extent> columns = Place(blit.x, blit.hotX, source->Width(), zoom, screen.Width());
    const std::optional<Extent> rows = Place(blit.y, blit.hotY, source->Height(), zoom, screen.Height());
    if (!columns || !rows) return;

    const Job job{*source, frame, screen.Pitch(), *columns, *rows, zoom};
    const std::uint32_t flags = UsableFlags(blit.flags);
    if (flags & BlitFlags::kDepthTest) {
        DrawInMode(job, blit, flags, DepthTest{DepthBuffer, blit.depth});
    } else {
        DrawInMode(job, blit, flags, NoDepthTest{});
    }
}

}  // namespace
}  // namespace blit

void PSpriteBlit::ShowCentred(const PBitmap* bitmap) {
    source = bitmap;
    if (!bitmap) return;
    hotX = bitmap->Width() / 2;
    hotY = bitmap->Height() / 2;
}

void PSpriteBlit::Show(const Exposure& exposure) {
    source = exposure.bitmap.Get();
    hotX = ToInt(exposure.pivotX);
    hotY = ToInt(exposure.pivotY);
    zoom *= exposure.scale;
}

void DrawSprite(const PSpriteBlit& blit) {
    if (!SpriteTarget) return;
    std::uint8_t* const locked = SpriteTarget->Lock();
    blit::DrawInto(locked ? locked : ScreenBase, *SpriteTarget, blit);
    if (locked) SpriteTarget->Unlock();
}
