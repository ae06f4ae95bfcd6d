#include "scene/frame_dump.h"

#include "core/text/text_stream.h"
#include "scene/frame.h"

namespace {

void DumpBranch(const PFrame& frame, TextStream& stream) {
    DumpIndent(stream);
    stream << "{\n";
    ++DumpIndentLevel;
    frame.Dump(stream);
    for (const PFrame* child = frame.FirstChild(); child; child = child->NextSibling()) DumpBranch(*child, stream);
    --DumpIndentLevel;
    DumpIndent(stream);
    stream << "}\n";
}

}  // namespace

void DumpIndent(TextStream& stream) {
    for (int level = 0; level < DumpIndentLevel; ++level) stream << '\t';
}

void DumpFrameTree(const PFrame& top, TextStream& stream) {
    DumpIndentLevel = 0;
    DumpBranch(top, stream);
}
