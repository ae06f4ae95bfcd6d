#pragma once

class PBitmap;
class PPalette;

// Makes a palette for a true-colour bitmap, by Wu's variance-minimising method. Entry `first` becomes black, entry
// `last` white, and as many entries between them as the picture has use for get its colours. Pixels in one of the
// ReservedColours take no entry. Does nothing for any other kind of bitmap.
void QuantizeColours(PPalette& palette, const PBitmap& bitmap, int first, int last);
