// What the second program does differently. Linking this file is all that it takes.

#include <memory>

#include "core/console/command.h"
#include "game/frontend/front_end.h"
#include "host/display/dialogs.h"
#include "match/build_values.h"

namespace {

std::unique_ptr<host::WaitBox> WaitBox;

const PCommand kTurn{"turn", "set turn", [](const StringArray&) { EndSequenceCount = 1; }};
const PCommand kUnturn{"unturn", "unset turn", [](const StringArray&) { EndSequenceCount = 0; }};

}  // namespace

constinit const BuildValues ThisBuild{
    .wavePush = 200,
    .waveDamage = 0.012f,
    .nuke = {.release = 512, .meshChanges = {1280, 2560, 3840}, .ignition = 3840, .armed = 7680},
    .launcherFlapsMove = false,
    .sparkleBias = -0.5f,
    .sparkleSpread = 400,
    .liftsTeleportEntries = true,
    .showWaitBox = [] { WaitBox = host::ShowWaitBox("  Please wait while initializing ...   "); },
    .removeWaitBox = [] { WaitBox.reset(); },
};
