// A pack, opened among the game's packs: its members "a" to "d" are read directly and through a file.
#include <cstdlib>

#include "core/files/file.h"
#include "core/files/pack_file.h"
#include "support/input_file.h"
#include "support/temp_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempDirectory directory;
    DropConsoleOutput();
    WriteInputFile("input.pak", {data, size});

    OpenPackFile("input.pak");
    for (const char* name : {"a", "b", "c", "d"}) {
        PPackFile* pack = FindPackFileHolding(name);
        if (!pack) continue;
        const std::optional<ByteBuffer> member = pack->ReadMember(name);
        if (member && static_cast<std::size_t>(member->size()) != pack->FindEntry(name)->size) std::abort();

        PFile file{name, kReadBinary};
        const ByteBuffer read = file.ReadRest();
        if (file.IsOpen() && member != read) std::abort();
        file.Seek(-1, SeekOrigin::kEnd);
        file.ReadValue<std::uint32_t>();
    }
    DestroyAllPackFiles();
    return 0;
}
