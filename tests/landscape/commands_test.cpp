#include <gtest/gtest.h>

#include <optional>

#include "core/console/command.h"
#include "landscape/renderer.h"
#include "platform/display/memory_screen.h"
#include "scene/camera.h"
#include "support/console_capture.h"
#include "support/temp_directory.h"

namespace {

class LandscapeCommands : public testing::Test {
protected:
    std::string Run(const char* line) {
        console.Clear();
        ExecuteCommandLine(line);
        return console.Out();
    }

    void ExpectDialogue(std::initializer_list<std::pair<const char*, const char*>> dialogue) {
        for (const auto& [line, answer] : dialogue) EXPECT_EQ(Run(line), answer) << line;
    }

    ConsoleCapture console;
    MemoryScreen screen{32, 24};
    PCamera camera{10, 1000, 20};
    std::optional<PLandscapeRenderer> renderer{std::in_place, camera, nullptr, screen};
};

TEST_F(LandscapeCommands, OnlySixWorkWithoutARenderer) {
    renderer.reset();
    int refused = 0;
    for (const PCommand* command : CommandList()) {
        if (command->Name().View().starts_with("lnd_") && command->Name() != "lnd_dump") {
            refused += Run(command->Name().CStr()) == "No landscape renderer launched\n";
        }
    }
    EXPECT_EQ(refused, 22);
    ExpectDialogue({{"lnd_language", "ASM\n"},
                    {"lnd_alt0 on", ""},
                    {"lnd_alt0", "On\n"},
                    {"lnd_alt1", "Off\n"},
                    {"lnd_adjust_sky", "Sky is now at 0x20\n"},
                    {"lnd_adjust_sky 1", "Syntax error\n"},
                    {"lnd_adjust_sky -5,7", ""},
                    {"lnd_adjust_sky", "Sky is now at -5x7\n"}});
}

TEST_F(LandscapeCommands, SwitchesChangeTheMasks) {
    const std::tuple<const char*, int, int> steps[] = {{"lnd_hres ON", 0x7f, 0x1f}, {"lnd_tmap off", 0x6f, 0x1f},
                                                       {"lnd_lq", 0x8f, 0x0f},      {"lnd_int on", 0xcf, 0x0f},
                                                       {"lnd_dcue on", 0xef, 0x0f}, {"lnd_hq", 0x6f, 0x1f},
                                                       {"lnd_dside x", 0x6f, 0x0f}};
    for (const auto& [line, spanMask, stepperMask] : steps) {
        EXPECT_EQ(Run(line), "");
        EXPECT_EQ(renderer->SpanMask, spanMask) << line;
        EXPECT_EQ(renderer->StepperMask, stepperMask) << line;
    }
    ExpectDialogue({{"lnd_int", "On\n"},
                    {"lnd_dside", "Off\n"},
                    {"lnd_zbuffer ON", "Syntax error\n"},
                    {"lnd_zbuffer", "on\n"},
                    {"lnd_zbuffer off", ""},
                    {"lnd_zbuffer", "off\n"}});
}

TEST_F(LandscapeCommands, LayersAreSetAndDescribed) {
    ExpectDialogue({
        {"lnd_layers", "There are 1 383 voxels deep layers\n"},
        {"lnd_layers 3,200", ""},
        {"lnd_layers 0", ""},
        {"lnd_layers", "There are 3 200 voxels deep layers\n"},
        {"lnd_layer_res 0 2", ""},
        {"lnd_layer 1 50 1 OFF Off on 1 3", ""},
        {"lnd_layer_refresh 2 2", ""},
        {"lnd_layer_hres 2 off", ""},
        {"lnd_layer",
         "Layer 0 is 200 voxels long, uses x0 resolution maps with 0 level depth cueing, is tile cut, is drawn every "
         "1st frame at half res with interpolation\n"
         "Layer 1 is 50 voxels long, uses x1 resolution maps with 3 level depth cueing, is not tile cut, is drawn "
         "every 2nd frame at half res with no interpolation\n"
         "Layer 2 is 200 voxels long, uses x0 resolution maps with 0 level depth cueing, is tile cut, is drawn every "
         "4th frame at full res with interpolation\n"},
        {"lnd_skylayer", "2\n"},
        {"lnd_layer_refresh 1 2", ""},
        {"lnd_skylayer", "1\n"},
        {"lnd_norefresh", ""},
        {"lnd_skylayer", "0\n"},
        {"lnd_layer_res 1", "Layer 1: \n"},
        {"lnd_layer_dcue 1", "Layer 1: 3\n"},
        {"lnd_layer_zbuffer 1 ON", ""},
        {"lnd_layer_zbuffer 1", "Layer 1: 0\n"},
        {"lnd_layer_len 0 2000000000", ""},
        {"lnd_layer_len 1 2000000000", ""},
        {"lnd_layer_zbuffer 1", "Layer 1: 1\n"},
    });
    EXPECT_GE(renderer->Layer(2).FarDistance(), renderer->Layer(0).FarDistance());
}

TEST_F(LandscapeCommands, BadValuesChangeNothing) {
    const std::string before = Run("lnd_layer");
    constexpr const char* kVague = "Error in a parameter. Like Windows, I don't tell you where\n";
    ExpectDialogue({{"lnd_layers 9", "Syntax error\n"},
                    {"lnd_layers -1", "Syntax error\n"},
                    {"lnd_layers 2,-5", "Length must be positive\n"},
                    {"lnd_layer 1", "Invalid layer number\n"},
                    {"lnd_layer 0 5", "Syntax error\n"},
                    {"lnd_layer 1 50 1 on on on 1 3", kVague},
                    {"lnd_layer 0 50 8 on on on 1 3", kVague},
                    {"lnd_layer 0 50 1 on on yes 1 3", kVague},
                    {"lnd_layer_len", "Error\n"},
                    {"lnd_layer_len -1 5", "Invalid layer number\n"},
                    {"lnd_layer_len 0 0", "Length must be positive\n"},
                    {"lnd_layer_res 0 8", "Resolutions range from 0 to 7\n"},
                    {"lnd_layer_refresh 0 -1", "Resolutions range from 0 to 7\n"},
                    {"lnd_layer_dcue 0 4", "Depth cueing levels range from 0 to 2\n"},
                    {"lnd_layer_int 0 OFF", "Syntax error\n"},
                    {"lnd_layer_cut 0 0", "Syntax error\n"},
                    {"lnd_save_config", "Syntax error\n"}});
    EXPECT_EQ(Run("lnd_layer"), before);
}

TEST_F(LandscapeCommands, TheConfigurationSurvivesAFile) {
    const TempDirectory directory;
    Run("lnd_layers 2");
    Run("lnd_layer 1 50 1 off off on 2 3");
    const std::string saved = Run("lnd_layer");
    EXPECT_EQ(Run("lnd_save_config layers.cfg"), "");
    EXPECT_EQ(directory.Read("layers.cfg"),
              "; Layer %d is %d voxels long, uses x%d resolution maps with %d level depth cueing, is %s tile cut, is "
              "drawn every 1<<%d frame at %s res with %s interpolation\n"
              "There are 2 layers\n0 383 0 0 1 0 1 1\n1 50 1 3 0 2 1 0\n");
    Run("lnd_layers 5,10");
    EXPECT_EQ(Run("lnd_load_config layers.cfg"), "");
    EXPECT_EQ(Run("lnd_layer"), saved);

    EXPECT_EQ(Run("lnd_load_config missing"), "File not found\n");
    EXPECT_TRUE(Run("lnd_save_config no/such/file").starts_with("Could not write file."));
    for (const char* damaged : {"", ";\nThere are 9 layers\n", ";\nThere are 2 layers\n0 5 0 0 1 0 1 1\n",
                                ";\nThere are 1 layers\n0 5 0 4 1 0 1 1\n", ";\nThere are 1 layers\n0 5 0 0 1\n"}) {
        directory.Write("damaged.cfg", damaged);
        Run("lnd_load_config damaged.cfg");
        EXPECT_EQ(console.Err(), "Invalid layer configuration in 'damaged.cfg'\n") << damaged;
        EXPECT_EQ(Run("lnd_layer"), saved);
    }
}

}  // namespace
