// A resource file of any class that can be loaded, in a running game, so that what it refers to can be found. The
// first byte chooses the class, in the order in which res_dump lists them.
#include <vector>

#include "core/console/command.h"
#include "core/resources/resource.h"
#include "support/fuzz_game.h"
#include "support/input_file.h"
#include "support/running_game.h"

namespace {

std::vector<PClassDescriptor*> LoadableClasses() {
    RunningGame& game = FuzzGame();
    ExecuteCommandLine("res_dump");
    std::vector<PClassDescriptor*> classes;
    // Each class has a line of its own; the lines of its instances hold a tab.
    for (const String& line : String{game.console.Out()}.Split("\n")) {
        if (line.View().find('\t') != std::string_view::npos) continue;
        if (PClassDescriptor* descriptor = FindClassByName(line.View())) classes.push_back(descriptor);
    }
    game.console.Clear();
    return classes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<PClassDescriptor*> classes = LoadableClasses();
    ByteSpan rest{data, size};
    PClassDescriptor& descriptor = *classes[TakeChoice(rest, classes.size())];

    WriteInputFile(descriptor.FileName("input").CStr(), rest);
    descriptor.FindOrLoad("input");
    FuzzGame();
    return 0;
}
