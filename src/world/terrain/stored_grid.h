#pragma once

#include "core/containers/grid.h"
#include "core/resources/field_descriptor.h"

// A grid of numbers in a resource's own data: the width, the height, then the rows.

template <class T>
bool ReadStoredGrid(PFile& file, PGrid<T>& grid) {
    const auto [width, height] = ReadGridDimensions(file, sizeof(T));
    grid.SetDimensions(width, height);
    for (T& item : grid) item = file.ReadValue<T>();
    return file.Ok();
}

template <class T>
void WriteStoredGrid(PFile& file, const PGrid<T>& grid) {
    file.WriteInt32(grid.Width());
    file.WriteInt32(grid.Height());
    for (const T& item : grid) file.WriteValue(item);
}
