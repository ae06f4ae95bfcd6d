// Makes the game's data.
//
//     datagen [--preview FOLDER] OUTPUT [[--except] RECIPE...]
//     datagen --list
//
// Each recipe's files are kept in OUTPUT-work, so that naming recipes makes only those anew and repacks the rest.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "datagen/frame/preview.h"
#include "datagen/frame/workshop.h"

namespace {

std::string MadeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    const std::filesystem::path folder = std::filesystem::canonical(path, error);
    if (error) datagen::Abandon("cannot make the folder " + path);
    return folder.string();
}

const datagen::Recipe* FindRecipe(const std::string& name) {
    const auto found = std::ranges::find(datagen::Recipe::All(), name, &datagen::Recipe::name);
    if (found == datagen::Recipe::All().end()) datagen::Abandon("there is no recipe called " + name);
    return *found;
}

std::vector<const datagen::Recipe*> ChooseRecipes(std::vector<std::string> names) {
    const bool except = std::erase(names, "--except") > 0 || names.empty();
    std::vector<const datagen::Recipe*> named, others = datagen::Recipe::All();
    for (const std::string& name : names) {
        named.push_back(FindRecipe(name));
        std::erase(others, named.back());
    }
    return except ? others : named;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (const datagen::Recipe* recipe : datagen::Recipe::All()) std::cout << recipe->name << "\n";
        return 0;
    }
    if (args.size() > 2 && args[0] == "--preview") {
        datagen::SetPreviewFolder(MadeFolder(args[1]));
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || args[0].starts_with("-")) {
        std::cerr << "usage: datagen [--preview FOLDER] OUTPUT [[--except] RECIPE...]\n       datagen --list\n";
        return 2;
    }

    datagen::MakeData(MadeFolder(args[0]), ChooseRecipes({args.begin() + 1, args.end()}));
    return 0;
}
