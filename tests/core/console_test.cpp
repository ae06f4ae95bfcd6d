#include <gmock/gmock.h>

#include "core/console/command.h"
#include "core/console/console.h"
#include "support/console_capture.h"
#include "support/temp_directory.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Console : public testing::Test {
protected:
    void TypeLine(std::string_view line) {
        for (const char character : line) console.Type(character);
        console.Submit();
    }

    PConsole console;
    ConsoleCapture capture;
    std::vector<std::string> calls;
    PCommand note{"note", "remember the words", [this](const StringArray& words) {
                      std::string& call = calls.emplace_back();
                      for (const String& word : words) call += (word + "|").View();
                  }};
};

TEST_F(Console, SplitsALineIntoCommandAndWords) {
    for (const char* line : {"note,x,,y", " \tnote", " , ", "NOTE"}) ExecuteCommandLine(line);
    EXPECT_THAT(calls, ElementsAre("x|y|", ""));
    EXPECT_EQ(capture.Out(), "Unknow command.\n");
}

TEST_F(Console, HelpListsTheCommandsInOrder) {
    ExecuteCommandLine("help");
    EXPECT_THAT(capture.Out(), HasSubstr("mat_view\tview specified matrix\nnote\tremember the words\nquat_inv\t"));
}

TEST_F(Console, RunsOnlyWhatWasTyped) {
    ConsoleOut << "\rnote peer\rnote ";
    TypeLine("note typed");
    TypeLine("");
    console.RecallLastLine();
    console.Backspace();
    console.Submit();
    EXPECT_THAT(calls, ElementsAre("typed|", "type|"));
    EXPECT_THAT(console.Lines(), ElementsAre("note peernote ", "note typed", "", "note type", ""));
}

TEST_F(Console, ScriptsSkipLinesThatDoNotStartWithALetter) {
    const TempDirectory directory;
    directory.Write("a.cmd", std::string_view{"note 1\r\n note 2\n#note 3\nrun empty\nnote 4\0note 5", 46});
    directory.Write("empty", "");
    ExecuteCommandLine("run a");
    ExecuteCommandLine("run b");
    EXPECT_THAT(calls, ElementsAre("1|", "4|"));
    EXPECT_EQ(capture.Out(), "\n> note 1\n\n> run empty\n\n> note 4\nCannot open script file ' b.cmd'\n");
}

TEST_F(Console, AScriptThatRunsItselfIsUnwound) {
    const TempDirectory directory;
    directory.Write("loop.cmd", "note\nrun loop\nrun loop\n");
    for (int attempt = 0; attempt < 2; ++attempt) ExecuteCommandLine("run loop");
    EXPECT_EQ(calls.size(), 2u * 64);
    EXPECT_EQ(capture.Err(), "Scripts are nested too deeply.\nScripts are nested too deeply.\n");
}

TEST_F(Console, TheMatrixCommandsSurviveASingularMatrix) {
    ExecuteCommandLine("mat_inv");
    EXPECT_THAT(capture.Out(), HasSubstr("MatrixInverse \n(0, 0, 0, 0\n(0, 0, 0, 0\n(0, 0, 0, 0)\n"));
    ExecuteCommandLine("mat_rot 0 45.5 0");
    EXPECT_THAT(capture.Out(), HasSubstr("euler  (0, 45, 0)\n"));
}

}  // namespace
