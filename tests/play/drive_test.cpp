#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

#include "support/drive.h"
#include "support/plain_user.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

namespace {

constexpr const char* kHelpLine = "quit\tQuit the game\n";

std::size_t Count(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(Drive, RunsEveryKindOfStep) {
    const Installation game;
    const RunResult run = game.Drive(R"(
        wait 2  # a comment
        type q57opentoad
        type help
        tap Return
        down escape
        up Escape
        console hide
        time 5
        state
        shot picture.png
    )");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(kHelpLine));
    EXPECT_THAT(run.Reports(), ElementsAre(MatchesRegex(R"(\{"median_ms":[0-9.]+,"p99_ms":[0-9.]+\})"),
                                           StartsWith(R"({"mode":"front")")));
    EXPECT_THAT(game.files.Read("picture.png"), StartsWith("\x89PNG"));
}

TEST(Drive, StopsAtABadStep) {
    const Installation game;
    for (const std::string step : {"jump", "wait -1", "wait 2x", "tap Nothing", "time 0", "shot no/such/place.png"}) {
        const RunResult run = game.Drive("wait 1\n" + step + "\nstate\n");
        EXPECT_EQ(run.exitCode, 2) << step;
        EXPECT_THAT(run.err, HasSubstr("line 2: " + step));
        EXPECT_TRUE(run.Reports().empty());
    }
}

// A computer without a display, on which each of the programs is started with a console line: that needs none.
struct Headless : Installation {
    Headless() {
        environment["SDL_VIDEODRIVER"] = "none";
        environment["SDL_AUDIODRIVER"] = "none";
        environment["ASAN_OPTIONS"] = "detect_leaks=0";  // the desktop's libraries keep memory to the end
    }

    // A driver plays `script`; a program reads it as lines typed in its terminal.
    RunResult Start(const std::string& program, std::string_view script) const {
        const bool driver = program.ends_with("-drive");
        return Run(program, driver ? std::vector<std::string>{"-", "help"} : std::vector<std::string>{"help"},
                   driver ? script : "quit\n");
    }

    static constexpr const char* kPrograms[] = {"skorv", "skorv2", "skorv-drive", "skorv2-drive"};
};

TEST(Programs, ASecondCopyInADirectoryInUseSaysSoAndFailsWithoutRunningItsCommandLine) {
    const Headless game;
    const int firstCopy = open(game.files.Path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(firstCopy, LOCK_EX), 0);

    for (const std::string program : Headless::kPrograms) {
        const RunResult run = game.Start(program, "wait 1\nstate\n");
        EXPECT_EQ(run.exitCode, 1) << program;
        EXPECT_THAT(run.err, HasSubstr("Another copy of the game uses the directory " + game.files.Path() + ".\n"))
            << program;
        EXPECT_THAT(run.out, Not(HasSubstr(kHelpLine))) << program;
        EXPECT_TRUE(run.Reports().empty()) << program;
    }
}

TEST(Programs, WithoutTheirDataTheProgramsNameTheDirectoryAskedForAndFail) {
    Headless game;
    game.files.Write("damaged/Pres.pak", std::string(64, 'x'));
    game.files.Write("damaged/Sfx.pak", "");
    std::filesystem::create_symlink(game.files.Path("Mesh.pak"), game.files.Path("damaged/Mesh.pak"));
    const std::pair<std::string, std::string> cases[] = {
        {"no/such/place",
         "The game's data (Pres.pak and the other packs) is missing from " + game.files.Path("no/such/place") + ".\n"},
        {"damaged", "The game's data in " + game.files.Path("damaged") + " is damaged: Pres.pak, Sfx.pak.\n"},
    };
    for (const auto& [directory, line] : cases) {
        game.environment["SKORV_DIR"] = game.files.Path(directory);
        for (const std::string program : Headless::kPrograms) {
            const RunResult run = game.Start(program, "state\n");
            EXPECT_EQ(run.exitCode, 1) << program << " in " << directory;
            EXPECT_THAT(run.err, HasSubstr(line)) << program;
            EXPECT_THAT(run.out, Not(HasSubstr(kHelpLine))) << program;
        }
    }
}

TEST(Programs, NameADirectoryThatTheyMayNotReadAndTakeABackslashInADirectorysNameForACharacter) {
    namespace fs = std::filesystem;
    Headless game;
    plain_user::Own(game.files.Path());
    const std::pair<const char*, mode_t> directories[] = {{"enter only", 0311}, {"closed", 0}, {"a\\b", 0755}};
    for (const auto& [name, mode] : directories) {
        const std::string directory = game.files.Path(name);
        fs::create_directory(directory);
        for (const auto& entry : fs::directory_iterator{game.files.Path()}) {
            if (entry.path().extension() == ".pak" || entry.path().extension() == ".txt") {
                fs::create_symlink(entry.path(), directory / entry.path().filename());
            }
        }
        chmod(directory.c_str(), mode);
    }

    for (const auto& [name, mode] : directories) {
        game.environment["SKORV_DIR"] = game.files.Path(name);
        for (const std::string program : Headless::kPrograms) {
            const int exitCode = plain_user::Run([&] { return game.Start(program, "wait 1\nstate\n").exitCode; });
            const std::string said = game.files.Read("run.err");
            if (mode == 0755) {
                EXPECT_EQ(exitCode, 0) << program << said;
                EXPECT_THAT(game.files.Read("run.out"), HasSubstr(kHelpLine)) << program;
            } else {
                EXPECT_EQ(exitCode, 1) << program << " in " << name;
                EXPECT_THAT(said, HasSubstr("The directory " + game.files.Path(name) + " cannot be read.\n"));
            }
        }
        chmod(game.files.Path(name).c_str(), 0755);  // else a user without privileges could not remove it
    }
}

// The first `length` bytes of one of the generated packs.
std::string PackStart(const std::string& pack, std::size_t length) {
    std::ifstream file{SKORV_BIN_DIR "/" + pack, std::ios::binary};
    std::string bytes(length, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(length));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

std::size_t PackSize(const std::string& pack) { return std::filesystem::file_size(SKORV_BIN_DIR "/" + pack); }

struct PackMember {
    std::string name;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

// The directory of one of the generated packs of stored members: past the 16-byte header a count, then for each
// member its name's length and characters, its offset, a spare word and its size.
std::vector<PackMember> PackDirectory(const std::string& pack) {
    std::ifstream file{SKORV_BIN_DIR "/" + pack, std::ios::binary};
    const auto word = [&file] {
        unsigned char bytes[4] = {};
        file.read(reinterpret_cast<char*>(bytes), sizeof bytes);
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = value << 8 | bytes[i];
        return value;
    };
    file.seekg(16);
    std::vector<PackMember> members(word());
    for (PackMember& member : members) {
        member.name.resize(word());
        file.read(member.name.data(), static_cast<std::streamsize>(member.name.size()));
        member.offset = word();
        word();  // spare
        member.size = word();
    }
    return members;
}

// Every member of a pack of stored members as a loose file.
void Unpack(const std::string& pack, const TempDirectory& into) {
    const std::string bytes = PackStart(pack, PackSize(pack));
    for (const auto& [name, offset, size] : PackDirectory(pack)) {
        into.Write(name, std::string_view{bytes}.substr(offset, size));
    }
}

// The installation's pack becomes a copy of the generated one in which `length` bytes of `member` are turned over.
void DamageMember(const Installation& game, const std::string& pack, const std::string& member, std::size_t at,
                  std::size_t length = 1) {
    namespace fs = std::filesystem;
    fs::remove(game.files.Path(pack));  // a link to the generated one
    fs::copy_file(SKORV_BIN_DIR "/" + pack, game.files.Path(pack));
    const std::vector<PackMember> members = PackDirectory(pack);
    const auto found = std::ranges::find(members, member, &PackMember::name);
    ASSERT_NE(found, members.end()) << member;
    ASSERT_LE(at + length, found->size) << member;

    std::fstream file{game.files.Path(pack), std::ios::binary | std::ios::in | std::ios::out};
    std::string bytes(length, '\0');
    file.seekg(found->offset + at);
    file.read(bytes.data(), static_cast<std::streamsize>(length));
    for (char& byte : bytes) byte = static_cast<char>(~byte);
    file.seekp(found->offset + at);
    file.write(bytes.data(), static_cast<std::streamsize>(length));
}

// The program directory's files, but for those through which a run is started.
std::set<std::string> FilesLeft(const TempDirectory& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator{directory.Path()}) {
        if (!entry.path().filename().string().starts_with("run.")) names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(Programs, EveryDamagedPackAndEveryMissingOneThatNoLooseFilesReplaceIsNamedAndOnlyThoseThatThePlayNeedsStopIt) {
    const std::string invalid = "Invalid pack file\n";
    const std::string box = "Skorvadine: ";
    const std::string loose = "(its members as loose files)";
    struct Case {
        std::vector<std::pair<std::string, std::optional<std::string>>> packs;  // what each becomes; none: missing
        int exitCode;
        std::string lines;  // in the directory DIR
    };
    const Case cases[] = {
        {{{"Fonts.pak", {}}}, 1, box + "Part of the game's data is missing from DIR: Fonts.pak.\n"},
        {{{"Levels.pak", PackStart("Levels.pak", 100'000)}},
         1,
         invalid + box + "The game's data in DIR is damaged: Levels.pak.\n"},
        {{{"Pres.pak", PackStart("Pres.pak", PackSize("Pres.pak") / 2)}},
         1,
         invalid + box + "The game's data in DIR is damaged: Pres.pak.\n"},
        {{{"Mesh.pak", "XXXX" + PackStart("Mesh.pak", PackSize("Mesh.pak")).substr(4)}},
         1,
         "Corrupted PFileHeader, stamp =1482184792\n" + invalid + box +
             "The game's data in DIR is damaged: Mesh.pak.\n"},
        {{{"Sfx.pak", ""}},
         0,
         "Corrupted PFileHeader, stamp =0\n" + invalid + "The game's data in DIR is damaged: Sfx.pak.\n"},
        {{{"News.pak", {}}, {"Effects.pak", {}}},
         0,
         "Part of the game's data is missing from DIR: News.pak, Effects.pak.\n"},
        {{{"Fonts.pak", loose}}, 0, ""},
    };
    for (const auto& [packs, exitCode, lines] : cases) {
        Headless game;
        for (const auto& [pack, contents] : packs) {
            std::filesystem::remove(game.files.Path(pack));  // a link to the generated one
            if (contents == loose) {
                Unpack(pack, game.files);
            } else if (contents) {
                game.files.Write(pack, *contents);
            }
        }
        const std::string ini = game.files.Read("skorv.ini");
        const std::set<std::string> before = FilesLeft(game.files);
        const std::string where = packs.front().first + " in " + game.files.Path();
        const RunResult run = game.Start("skorv", "");

        EXPECT_EQ(run.exitCode, exitCode) << where << run.err;
        std::string expected = lines;
        for (std::size_t at; (at = expected.find("DIR")) != std::string::npos;) {
            expected.replace(at, 3, game.files.Path());
        }
        EXPECT_THAT(run.err, HasSubstr(expected)) << where;
        if (expected.empty()) {
            EXPECT_THAT(run.err, Not(HasSubstr("game's data"))) << where;
        }
        EXPECT_EQ(run.out.find(kHelpLine) != std::string::npos, exitCode == 0) << where;
        if (exitCode == 0) continue;
        EXPECT_EQ(FilesLeft(game.files), before) << where;
        EXPECT_EQ(game.files.Read("skorv.ini"), ini) << where;
    }
}

TEST(Programs, APackThatTheUserMayNotReadIsCalledUnreadableNotDamaged) {
    const std::pair<std::string, int> cases[] = {{"Levels.pak", 1}, {"Sfx.pak", 0}};
    for (const auto& [pack, exitCode] : cases) {
        Headless game;
        std::filesystem::remove(game.files.Path(pack));  // a link to the generated one
        game.files.Write(pack, "what it holds is never seen");
        plain_user::Own(game.files.Path());
        chmod(game.files.Path(pack).c_str(), 0);

        EXPECT_EQ(plain_user::Run([&] { return game.Start("skorv", "").exitCode; }), exitCode) << pack;
        const std::string said = game.files.Read("run.err");
        EXPECT_THAT(said, HasSubstr("The game's data in " + game.files.Path() + " cannot be read: " + pack + ".\n"));
        EXPECT_THAT(said, Not(HasSubstr("damaged"))) << pack;
        EXPECT_THAT(said, Not(HasSubstr("Invalid pack file"))) << pack;
    }
}

// Each member of it would otherwise be named again as the play looks for it.
TEST(Programs, APackThatIsMissingIsNamedOnceAndNoneOfItsMembersAfterIt) {
    for (const std::string pack : {"Effects.pak", "Sfx.pak"}) {
        Installation game;
        std::filesystem::remove(game.files.Path(pack));
        const RunResult run = game.Drive("console game LEVEL1\nwait 120\nstate\n");

        EXPECT_EQ(run.exitCode, 0) << pack << run.err;
        EXPECT_THAT(run.err,
                    HasSubstr("Part of the game's data is missing from " + game.files.Path() + ": " + pack + ".\n"));
        EXPECT_THAT(run.err, Not(HasSubstr("not found"))) << pack;
        EXPECT_THAT(run.Reports(), ElementsAre(HasSubstr(R"("mode":"game")"))) << pack;
    }
}

TEST(Drive, RunsNoStepOnceTheStartUpHasFailed) {
    Headless game;
    std::filesystem::create_directory(game.files.Path("empty"));
    game.environment["SKORV_DIR"] = game.files.Path("empty");
    const std::string script = R"(
        console rep_save 3 4
        console rep_load
        console vs_test
        console selply_test
        console selstg_test
        console slider_test
        console scroller_test
        console end_slider
        state
        jump
    )";
    for (const std::string driver : {"skorv-drive", "skorv2-drive"}) {
        const RunResult run = game.Start(driver, script);
        EXPECT_EQ(run.exitCode, 1) << driver << run.err;
        EXPECT_TRUE(run.Reports().empty()) << driver;
    }
}

TEST(Programs, ASaveThatAFileSizeLimitStopsSaysSoAndTheGameGoesOn) {
    const Installation game;
    const std::string ini = game.files.Read("skorv.ini");
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit limit{ini.size() / 2, before.rlim_max};
    ASSERT_GT(ini.size() / 2, 4096u) << "room for what the run prints";

    setrlimit(RLIMIT_FSIZE, &limit);
    const RunResult run = game.Drive("console cfg_load\nconsole cfg_save\nstate\n");
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("Cannot write " + game.files.Path("skorv.ini") + ".\n"));
    EXPECT_EQ(run.Reports().size(), 1u);
    EXPECT_EQ(game.files.Read("skorv.ini"), ini);
    for (const auto& entry : std::filesystem::directory_iterator{game.files.Path()}) {
        EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr(".new-")));
    }
}

TEST(Programs, AnIniFileThatCannotBeReadIsKeptAndOneThatIsALinkIsSavedThroughIt) {
    namespace fs = std::filesystem;
    const Installation game;
    const std::string ini = game.files.Path("skorv.ini");
    const std::string shipped = game.files.Read(ini);
    const std::string script = "console cfg_load\nconsole cfg_save\nstate\n";

    chmod(ini.c_str(), 0200);
    plain_user::Own(game.files.Path());
    EXPECT_EQ(plain_user::Run([&] { return game.Drive(script).exitCode; }), 0);
    chmod(ini.c_str(), 0600);
    EXPECT_EQ(game.files.Read(ini), shipped);
    EXPECT_THAT(game.files.Read("run.err"),
                HasSubstr("Cannot read " + ini +
                          "; nothing is loaded.\n"
                          "The configuration file has not been loaded yet; nothing is saved.\n"));

    const auto status = [](const std::string& path) {
        struct stat status {};
        stat(path.c_str(), &status);
        return status;
    };
    EXPECT_EQ(game.Drive(script).exitCode, 0);
    EXPECT_EQ(status(ini).st_mode & 07777, 0600u);

    const std::string kept = game.files.Path("kept.ini");
    fs::rename(ini, kept);
    fs::create_symlink("kept.ini", ini);
    chmod(kept.c_str(), 0640);
    const ino_t before = status(kept).st_ino;
    const RunResult run = game.Drive(script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(ini));
    EXPECT_NE(status(kept).st_ino, before) << "the file that the link leads to is the one replaced";
    EXPECT_EQ(status(kept).st_mode & 07777, 0640u);
    EXPECT_THAT(game.files.Read(kept), HasSubstr("; Skorvadine's tuning values."));
}

TEST(Programs, OutputPastAFileSizeLimitIsCutOffAndSaidOnceAndFailsTheRunButEndsNoProgram) {
    const Headless game;
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto runLimited = [&](std::size_t bytes, const auto& start) {
        const rlimit limit{bytes, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
        const RunResult run = start();
        setrlimit(RLIMIT_FSIZE, &before);
        return run;
    };

    constexpr std::size_t kLimit = 2048;  // less than the help, more than the error stream needs
    for (const std::string program : Headless::kPrograms) {
        const RunResult run = runLimited(kLimit, [&] { return game.Start(program, "wait 1\nstate\n"); });
        EXPECT_EQ(run.exitCode, 1) << program;
        EXPECT_EQ(run.out.size(), kLimit) << program;
        EXPECT_EQ(Count(run.err, "Cannot write to standard output: File too large.\n"), 1u) << program << run.err;
    }
    constexpr std::size_t kBenchLimit = 64;
    const RunResult bench =
        runLimited(kBenchLimit, [&] { return game.Run("skorv-bench", {"--benchmark_list_tests"}, ""); });
    EXPECT_EQ(bench.exitCode, 0);
    EXPECT_EQ(bench.out.size(), kBenchLimit);
}

TEST(Programs, WithoutADisplayOnlyACommandLineGoesOnAndTheTerminalIsTheConsole) {
    const Headless game;
    const RunResult refused = game.Run("skorv", {}, "quit\n");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("Cannot open a window"));

    const RunResult served = game.Run("skorv", {"hide"}, "help\nquit");
    EXPECT_EQ(served.exitCode, 0) << served.err;
    EXPECT_THAT(served.out, HasSubstr(kHelpLine));
}

TEST(Programs, WithoutTheirIniFileTheProgramsSayOnceAtTheStartThatNoShipCanMove) {
    namespace fs = std::filesystem;
    const std::pair<std::string, std::string> cases[] = {
        {"there", ""},
        {"missing", " is missing"},
        {"a link to nowhere", " is a link to a missing file"},
        {"a directory", " is a directory"},
    };
    for (const auto& [state, said] : cases) {
        for (const std::string program : {"skorv", "skorv2-drive"}) {
            const Headless game;
            const std::string ini = game.files.Path(program.substr(0, program.find('-')) + ".ini");
            if (state != "there") fs::remove(ini);
            if (state == "a link to nowhere") fs::create_symlink("nowhere.ini", ini);
            if (state == "a directory") fs::create_directory(ini);
            const fs::file_type before = fs::symlink_status(ini).type();

            const RunResult run = game.Start(program, "wait 1\nstate\n");
            const std::string where = program + " with its ini file " + state;
            EXPECT_EQ(run.exitCode, 0) << where << run.err;
            EXPECT_EQ(Count(run.err, "The tuning file "), said.empty() ? 0u : 1u) << where;
            if (!said.empty()) {
                EXPECT_THAT(run.err, HasSubstr("The tuning file " + ini + said +
                                               ": every tuning value is 0, and no ship can move.\n"));
            }
            EXPECT_EQ(fs::symlink_status(ini).type(), before) << where;
        }
    }
}

TEST(Programs, AWorldWhoseWorldWebOrLandscapeIsDamagedIsNamedWithItsPackAndStartsNoGame) {
    const std::pair<std::string, std::string> cases[] = {
        {"level1.wrd", "PWorld"}, {"level1.web", "PWeb"}, {"level1.lnd", "PLandscape"}};
    for (const auto& [member, type] : cases) {
        Headless game;
        DamageMember(game, "Levels.pak", member, 100, 2000);
        for (const std::string command : {"game", "game_s", "game_ds"}) {
            const RunResult run = game.Run("skorv", {command, "LEVEL1"}, "quit\n");  // ends a game that starts
            const std::string where = command + " with " + member + " damaged";
            EXPECT_EQ(run.exitCode, 1) << where << run.err;
            EXPECT_THAT(run.err, HasSubstr(member + " in Levels.pak: " + type + " resource 'LEVEL1' is damaged\n"))
                << where;
            EXPECT_THAT(run.out, HasSubstr("Cant start game.\n")) << where;
        }
    }
}

// As a server started from a script or as a service is, with nothing on its standard input.
TEST(Programs, WithoutAWindowAndItsInputAProgramThatRunsNoGameEndsAndFailsWhenItsCommandLineCouldNotStartOne) {
    Headless game;
    DamageMember(game, "Levels.pak", "level1.lnd", 4);  // in the header, the type
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        std::string input;
        int exitCode;
        std::string said;  // on either stream
    };
    const Case cases[] = {
        {"skorv", {"game_ds", "NOSUCHLEVEL"}, "", 1, "Cant start game.\n"},
        {"skorv2", {"game_ds", "LEVEL1"}, "", 1, "level1.lnd in Levels.pak: invalid resource header\n"},
        {"skorv", {"game_ds", "NOSUCHLEVEL"}, "help\nquit\n", 1, kHelpLine},
        {"skorv", {"hide"}, "", 0, "Going on without a window."},
        // A window leads back to the front end after a failed start, as a terminal does.
        {"skorv-drive", {"-", "game_ds", "NOSUCHLEVEL"}, "wait 1\nstate\n", 0, R"({"mode":"front")"},
    };
    for (const auto& [program, arguments, input, exitCode, said] : cases) {
        const RunResult run = game.Run(program, arguments, input);
        const std::string where = program + " " + arguments.back() + " reading '" + input + "'";
        EXPECT_EQ(run.exitCode, exitCode) << where << run.err;
        EXPECT_THAT(run.out + run.err, HasSubstr(said)) << where;
        if (arguments.back() != "hide") {
            EXPECT_THAT(run.out, HasSubstr("Cant start game.\n")) << where;
        }
    }
}

}  // namespace
