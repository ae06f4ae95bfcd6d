#include "support/input_file.h"

#include <cstdio>
#include <cstdlib>

#include "support/console_capture.h"

void WriteInputFile(const std::string& name, ByteSpan bytes) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (!file || std::fclose(file) != 0 || !written) {
        std::perror(name.c_str());
        std::abort();
    }
}

std::size_t TakeChoice(ByteSpan& rest, std::size_t count) {
    if (rest.empty()) return 0;
    const std::size_t choice = rest.front() % count;
    rest = rest.subspan(1);
    return choice;
}

void DropConsoleOutput() {
    static ConsoleCapture console;
    console.Clear();
}
