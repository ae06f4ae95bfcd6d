#pragma once

class PFrame;
class TextStream;

// How many tabs the lines of a frame's dump begin with.
inline int DumpIndentLevel = 0;

void DumpIndent(TextStream& stream);

// Writes a frame and everything below it as nested braces.
void DumpFrameTree(const PFrame& top, TextStream& stream);
