#pragma once

#include <algorithm>
#include <vector>

// Takes an object out of a list that holds it. The last one takes its place.
template <class T>
void EraseUnordered(std::vector<T*>& list, const T* object) {
    *std::ranges::find(list, object) = list.back();
    list.pop_back();
}
