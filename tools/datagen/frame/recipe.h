#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

// Where a recipe's files end up: in one of the seven packs, or loose beside the programs.
enum class Pack { kNews, kMesh, kFonts, kEffects, kLevels, kPres, kSfx, kLoose };

// One group of the game's files and the code that makes it. A recipe registers itself:
//
//     const Recipe kFlares{"flares", Pack::kEffects, MakeFlares};
//
// It runs in an empty working directory of its own, and whatever it leaves there goes into its pack. Recipes run in
// the order of their names and must not depend on one another.
struct Recipe {
    Recipe(std::string_view recipeName, Pack destination, void (*maker)());

    // In the order of their names.
    static const std::vector<const Recipe*>& All();

    std::string_view name;
    Pack pack;
    void (*make)();
};

// While it lives, files go into a folder of this name within the recipe's, from where they are packed like the rest.
// The engine reads through a whole folder whenever it saves a new name, which gets slow with thousands of files.
class Subfolder {
public:
    explicit Subfolder(std::string_view name);
    Subfolder(const Subfolder&) = delete;
    Subfolder& operator=(const Subfolder&) = delete;
    ~Subfolder();
};

// Writes a file for the running recipe. A loose file may lie in a folder ("music/track1.wav").
void EmitFile(std::string_view name, std::span<const std::uint8_t> bytes);
void EmitFile(std::string_view name, std::string_view text);

// A file of the project's data/ folder. EmitFile("lang9.txt", ReadDataFile("texts/english.txt")) copies one.
std::string ReadDataFile(std::string_view path);

// Prints the reason and ends the generator with a failure, so that the build never goes on with faulty data.
[[noreturn]] void Abandon(std::string_view reason);

}  // namespace datagen
