// Where files are sought on disk, and the working directory.
#pragma once

#include <utility>
#include <vector>

#include "core/text/string.h"

// Directories in the order they are searched. Each ends in a separator.
class PSearchPathList {
public:
    void Append(String directory) { directories_.push_back(std::move(directory)); }
    const std::vector<String>& Directories() const { return directories_; }

private:
    std::vector<String> directories_;
};

PSearchPathList& GetSearchPaths();

// Opens a pack (extension "pak", in lower case) or appends a directory, which must end in a separator and hold a
// file. Anything else is skipped in silence. False for a pack that is there but damaged, which then holds nothing.
bool AddSearchPath(const String& name);

// Kinds of file, by extension ("wav"), whose absence has been said once for all of them, as the data that held them
// is missing. A look for one of them that finds nothing then goes unsaid. Each call replaces the kinds.
void SetKindsSaidMissing(std::vector<String> extensions);
bool IsSaidMissing(const String& fileName);

String CurrentDirectory();

// Answers the directory that was current before. A failure changes nothing.
String ChangeDirectory(const String& directory);
