// Text files that the game reads: the first byte chooses the texts of a language or an ini file.
#include <cstdlib>

#include "core/text/text_table.h"
#include "host/files/profile.h"
#include "host/system/system.h"
#include "support/input_file.h"
#include "support/temp_directory.h"

namespace {

enum class Kind { kLanguage, kProfile, kCount };

void ReadTexts() {
    PTextTable table;
    for (int number = 0; number < PTextTable::kParameterCount; ++number) table.SetParameter(number, "$1$0");
    for (const char* key : {"a", "b", "$0", ""}) table.Get(key);
}

void ReadProfile() {
    host::Profile profile{"input.ini"};
    for (const char* section : {"a", "b"}) {
        for (const char* key : {"a", "b"}) {
            const std::string value = profile.Read(section, key, "none", 8);
            if (value.size() > 8) std::abort();
            profile.Write(section, key, value + "=");
        }
    }
    if (!profile.Save()) std::abort();
    if (host::Profile{"input.ini"}.Read("a", "b") != profile.Read("a", "b")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempDirectory directory;
    DropConsoleOutput();
    ByteSpan rest{data, size};
    switch (static_cast<Kind>(TakeChoice(rest, static_cast<std::size_t>(Kind::kCount)))) {
        case Kind::kLanguage:
            WriteInputFile("lang" + std::to_string(host::LanguageNumber()) + ".txt", rest);
            ReadTexts();
            break;
        case Kind::kProfile:
            WriteInputFile("input.ini", rest);
            ReadProfile();
            break;
        case Kind::kCount: break;
    }
    return 0;
}
