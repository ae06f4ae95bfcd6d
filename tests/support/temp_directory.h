#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

// A fresh, empty directory that is the working directory for as long as the object lives, and is then removed.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skorv-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = std::filesystem::canonical(pattern);
        std::filesystem::current_path(path_);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }

    std::string Path() const { return path_.string(); }
    std::string Path(std::string_view name) const { return (path_ / name).string(); }
    // A file of the project, such as "data/lang9.txt". Tests start in the project's root.
    std::string ProjectPath(std::string_view name) const { return (previous_ / name).string(); }

    bool Has(std::string_view name) const { return std::filesystem::exists(path_ / name); }

    // Creates the directories on the way.
    void Write(std::string_view name, std::string_view contents) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream{path_ / name, std::ios::binary} << contents;
    }
    void Write(std::string_view name, std::span<const std::uint8_t> contents) const {
        Write(name, std::string{contents.begin(), contents.end()});
    }

    // Empty for a missing file. An absolute name is taken as it is.
    std::string Read(std::string_view name) const {
        std::ifstream file{path_ / name, std::ios::binary};
        return {std::istreambuf_iterator<char>{file}, {}};
    }

private:
    std::filesystem::path previous_ = std::filesystem::current_path();
    std::filesystem::path path_;
};
