#pragma once

#include <string>
#include <string_view>

#include "core/resources/resource.h"
#include "datagen/frame/recipe.h"

// For recipes that fill the engine's resources themselves.
namespace datagen {

// An empty resource that only carries a name, which is all that a file holds of another that it refers to.
template <class T>
Ref<T> Named(std::string_view name) {
    Ref<T> resource = T::Class.Create();
    resource->SetName(String{name});
    return resource;
}

inline void SaveAs(std::string_view name, PResource& resource) {
    resource.SetName(String{name});
    if (!resource.Save()) Abandon("cannot save " + std::string{name});
}

// "flam" and 7 give "flam07".
inline std::string Numbered(std::string_view stem, int number, std::size_t digits = 2) {
    const std::string figures = std::to_string(number);
    return std::string{stem} + std::string(digits - std::min(digits, figures.size()), '0') + figures;
}

}  // namespace datagen
