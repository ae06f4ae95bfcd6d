#include "datagen/frame/workshop.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/files/pack_writer.h"
#include "host/files/text.h"

namespace datagen {
namespace {

namespace fs = std::filesystem;

constexpr std::pair<Pack, const char*> kPackFiles[] = {
    {Pack::kNews, "News.pak"},       {Pack::kMesh, "Mesh.pak"},     {Pack::kFonts, "Fonts.pak"},
    {Pack::kEffects, "Effects.pak"}, {Pack::kLevels, "Levels.pak"}, {Pack::kPres, "Pres.pak"},
    {Pack::kSfx, "Sfx.pak"},
};

void Check(const std::error_code& error, const fs::path& path) {
    if (error) Abandon(path.string() + ": " + error.message());
}

// None if the folder is missing.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator{folder, error}) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

void Run(const Recipe& recipe, const fs::path& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    Check(error, folder);
    fs::create_directories(folder, error);
    fs::current_path(folder, error);
    Check(error, folder);
    recipe.make();
}

// Which of two members of one name the game finds depends on what it looked for before.
void RefuseRepeatedNames(const fs::path& work, const std::vector<const Recipe*>& justRun) {
    std::map<std::string, const Recipe*> makers;
    for (const Recipe* recipe : Recipe::All()) {
        if (recipe->pack == Pack::kLoose) continue;
        for (const fs::path& file : FilesIn(work / recipe->name)) {
            std::string name = file.filename().string();
            std::ranges::transform(name, name.begin(), host::LowerCase);
            const auto [entry, isNew] = makers.emplace(name, recipe);
            if (isNew || std::ranges::count(justRun, recipe) + std::ranges::count(justRun, entry->second) == 0)
                continue;
            Abandon(entry->first + " is made by both " + std::string{entry->second->name} + " and " +
                    std::string{recipe->name});
        }
    }
}

void WritePack(Pack pack, const fs::path& work, const fs::path& path) {
    PackWriter writer;
    bool complete = true;
    for (const Recipe* recipe : Recipe::All()) {
        if (recipe->pack != pack) continue;
        for (const fs::path& file : FilesIn(work / recipe->name)) complete &= writer.AddFile(file.c_str());
    }
    if (!complete || !writer.Save(path.c_str())) Abandon("cannot write " + path.string());
}

}  // namespace

void MakeData(const std::string& output, const std::vector<const Recipe*>& recipes) {
    const fs::path work = output + "-work";

    for (const Recipe* recipe : recipes) Run(*recipe, work / recipe->name);
    RefuseRepeatedNames(work, recipes);

    for (const auto& [pack, fileName] : kPackFiles) {
        const fs::path path = fs::path{output} / fileName;
        if (std::ranges::count(recipes, pack, &Recipe::pack) > 0 || !fs::exists(path)) WritePack(pack, work, path);
    }
    for (const Recipe* recipe : recipes) {
        if (recipe->pack != Pack::kLoose) continue;
        std::error_code error;
        fs::copy(work / recipe->name, output, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
                 error);
        Check(error, output);
    }
}

}  // namespace datagen
