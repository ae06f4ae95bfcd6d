#include "core/files/search_path.h"

#include <algorithm>

#include "core/console/command.h"
#include "core/files/pack_file.h"
#include "host/files/files.h"

namespace {

// Every disk file that matches: by its bare name where it lies at the pattern's own place, else with its directory.
std::vector<String> DiskMatches(const String& pattern, bool useSearchPath, const PSearchPathList* list) {
    std::vector<String> matches;
    for (const std::string& name : host::ListFiles(pattern)) matches.emplace_back(name);
    if (!useSearchPath) return matches;

    for (const String& directory : (list ? *list : GetSearchPaths()).Directories()) {
        String moved = pattern;
        moved.AppendPath(directory);
        for (const std::string& name : host::ListFiles(moved)) matches.push_back(directory.Path() + name);
    }
    return matches;
}

const PCommand kCd{"cd", "(directory) change current directory", [](const StringArray& arguments) {
                       if (!arguments.IsEmpty()) ChangeDirectory(arguments[0]);
                       ConsoleOut << "Current dir : " << CurrentDirectory() << "\n";
                   }};

}  // namespace

PSearchPathList& GetSearchPaths() {
    static PSearchPathList paths;
    return paths;
}

std::vector<String>& KindsSaidMissing() {
    static std::vector<String> kinds;
    return kinds;
}

void SetKindsSaidMissing(std::vector<String> extensions) { KindsSaidMissing() = std::move(extensions); }

bool IsSaidMissing(const String& fileName) {
    const String extension = fileName.Extension();
    return std::ranges::any_of(KindsSaidMissing(),
                               [&extension](const String& kind) { return EqualIgnoringCase(kind, extension); });
}

bool AddSearchPath(const String& name) {
    if (name.Extension() == "pak" && name.FileExists()) return OpenPackFile(name);
    if ((name + "*.*").FileExists()) GetSearchPaths().Append(name);
    return true;
}

String CurrentDirectory() { return String{host::WorkingDirectory()}; }

String ChangeDirectory(const String& directory) {
    String previous = CurrentDirectory();
    host::SetWorkingDirectory(directory);
    return previous;
}

String String::FullPath() const { return String{host::FullPath(View())}; }

int String::CountMatches(bool useSearchPath, const PSearchPathList* list, bool tryPacks) const {
    if (tryPacks && FindPackFileHolding(*this) && useSearchPath) return 1;
    return static_cast<int>(DiskMatches(*this, useSearchPath, list).size());
}

bool String::FileExists(bool useSearchPath, const PSearchPathList* list) const {
    return CountMatches(useSearchPath, list, true) > 0;
}

String String::FindMatch(int number, bool useSearchPath, const PSearchPathList* list) const {
    const std::vector<String> matches = DiskMatches(*this, useSearchPath, list);
    return number >= 1 && number <= std::ssize(matches) ? matches[static_cast<std::size_t>(number - 1)] : String{};
}
