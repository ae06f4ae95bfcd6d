// Where the program lives, and what kind of machine it runs on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// Where the packs, the ini file and the saves are: SKORV_DIR, or else the directory of the executable. Absolute, with
// no separator at its end.
std::string ProgramDirectory();

// The program's name inside the program directory.
std::string ProgramPath();

// Lets a tool stand in for one of the games and use its ini file. The default is the executable's own name.
void SetProgramName(std::string_view name);

// The program's ini file: its path followed by ".ini".
std::string IniPath();

inline constexpr int kEnglish = 9;

// The number of the user's language, as in the names of the text files: 7 German, 9 English, 12 French and so on.
int LanguageNumber();

// In bytes.
struct MemoryStatus {
    std::uint64_t physical;
    std::uint64_t available;  // what the program could still allocate, swap space included
};

MemoryStatus Memory();

// Past a file-size limit the system ends a program at its next write, in the middle of a save or of a line on standard
// output alike. After this call such a write fails as on a full disk, and a save keeps the old file. A program makes it
// once, as it starts.
void LetSizeLimitsFailWrites();

// Says once, on standard error and with the system's reason, that standard output has failed to take something that
// was written to it, as on a full disk or past a file-size limit. Call after writing to it.
void CheckStandardOutput();

// The exit code of a program that would end with `exitCode`: a failure if some of its standard output could not be
// written. Call once nothing more is printed.
int FinalExitCode(int exitCode);

}  // namespace host
