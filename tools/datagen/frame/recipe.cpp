#include "datagen/frame/recipe.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace datagen {
namespace {

std::vector<const Recipe*>& Registry() {
    static std::vector<const Recipe*> recipes;
    return recipes;
}

}  // namespace

Recipe::Recipe(std::string_view recipeName, Pack destination, void (*maker)())
    : name(recipeName), pack(destination), make(maker) {
    const auto place = std::ranges::lower_bound(Registry(), name, {}, &Recipe::name);
    if (place != Registry().end() && (*place)->name == name) Abandon("two recipes are called " + std::string{name});
    Registry().insert(place, this);
}

const std::vector<const Recipe*>& Recipe::All() { return Registry(); }

Subfolder::Subfolder(std::string_view name) {
    std::error_code error;
    std::filesystem::create_directory(name, error);
    std::filesystem::current_path(name, error);
    if (error) Abandon("cannot make the folder " + std::string{name});
}

Subfolder::~Subfolder() { std::filesystem::current_path(".."); }

void EmitFile(std::string_view name, std::span<const std::uint8_t> bytes) {
    EmitFile(name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void EmitFile(std::string_view name, std::string_view text) {
    const std::filesystem::path path{name};
    std::error_code error;  // a folder that cannot be made shows when the file is written
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file{path, std::ios::binary};
    if (!file.write(text.data(), std::ssize(text)).flush()) Abandon("cannot write " + path.string());
}

std::string ReadDataFile(std::string_view path) {
    std::ifstream file{std::filesystem::path{SKORV_DATA_FOLDER} / path, std::ios::binary};
    if (!file) Abandon("cannot read data/" + std::string{path});
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void Abandon(std::string_view reason) {
    std::cerr << "datagen: " << reason << std::endl;
    std::_Exit(EXIT_FAILURE);  // other threads may still be using what an orderly exit would destroy
}

}  // namespace datagen
