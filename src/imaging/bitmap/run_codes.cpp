#include "imaging/bitmap/run_codes.h"

namespace {

bool RowStaysInsideBlock(ByteSpan block, std::size_t at, int width) {
    for (int column = 0; column < width;) {
        if (at >= block.size()) return false;
        const RunCode run = RunCode::Decode(block[at]);
        if (run.kind == RunKind::kEndOfRow) return true;
        at += 1 + run.DataBytes();
        column += run.length;
    }
    return at <= block.size();
}

void EncodeRow(ByteWriter& out, ByteSpan pixels, std::span<const RunKind> kinds) {
    int end = static_cast<int>(kinds.size());
    while (end > 0 && kinds[end - 1] == RunKind::kSkip) --end;
    for (int x = 0; x < end;) {
        RunCode run{kinds[x], 1};
        while (run.length < kLongestRun && x + run.length < end && kinds[x + run.length] == run.kind) ++run.length;
        out.UInt8(run.Encode()).Bytes(pixels.subspan(x, run.DataBytes()));
        x += run.length;
    }
    out.UInt8(RunCode{RunKind::kEndOfRow, 1}.Encode());
}

}  // namespace

bool RowsStayInsideBlock(ByteSpan block, int width, int height) {
    if (block.size() < height * kRowOffsetBytes) return false;
    for (int row = 0; row < height; ++row) {
        if (!RowStaysInsideBlock(block, RowOffset(block, row), width)) return false;
    }
    return true;
}

ByteBuffer EncodeRuns(int width, int height, ByteSpan pixels, std::span<const RunKind> kinds) {
    ByteWriter out;
    out.Zeros(height * kRowOffsetBytes);
    for (int row = 0; row < height; ++row) {
        out.Patch(row * kRowOffsetBytes, static_cast<std::uint32_t>(out.Position()));
        EncodeRow(out, pixels.subspan(row * width, width), kinds.subspan(row * width, width));
    }
    return std::move(out).Take();
}
