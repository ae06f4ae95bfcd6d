#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "host/files/files.h"
#include "host/files/profile.h"
#include "host/system/system.h"
#include "support/plain_user.h"
#include "support/temp_directory.h"

namespace {

// What was on the disk under each name that was synced, while a test watches; it can make the syncs fail.
struct SyncWatch {
    bool watching = false;
    bool failing = false;
    bool failingDirectories = false;
    std::vector<std::pair<std::string, std::string>> synced;  // the path synced, and the contents of "save" then
} Syncs;

// Another program as the file layer sees it at its worst: it puts a file of its own under a name at the last moment
// before a move or a link to that name. It can also stand for a file system that cannot move without replacing, for
// one that cannot give a file a second name either, as some in user space cannot, and for a move that is refused.
struct Arrival {
    std::string name;  // none when nothing arrives
    std::string contents;
    bool movesOnlyByReplacing = false;
    int linkRefusal = 0;        // what a file system that gives no second names says, if it is one
    bool refusesMoves = false;  // even one that may replace
} Arrivals;

void Arrive(const char* to) {
    if (Arrivals.name.empty() || std::filesystem::path{to}.filename() != Arrivals.name) return;
    std::ofstream{to, std::ios::binary} << Arrivals.contents;
    Arrivals.name.clear();
}

}  // namespace

// Stands in for the C library's, so that the tests see every sync of the file layer.
extern "C" int fsync(int descriptor) {
    if (Syncs.watching) {
        std::array<char, 4096> path{};
        const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
        const ssize_t length = readlink(link.c_str(), path.data(), path.size() - 1);
        const std::optional<std::string> save = host::ReadTextFile("save");
        Syncs.synced.emplace_back(std::string(path.data(), length > 0 ? static_cast<std::size_t>(length) : 0),
                                  save.value_or("none"));
    }
    struct stat status {};
    const bool fails =
        Syncs.failing || (Syncs.failingDirectories && fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode));
    if (!fails) return static_cast<int>(syscall(SYS_fsync, descriptor));
    errno = EIO;
    return -1;
}

// These three stand in for the C library's, so that the tests can let a file arrive just before a move.
extern "C" int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to,
                         unsigned flags) noexcept {
    if (Arrivals.movesOnlyByReplacing && flags != 0) {
        errno = EINVAL;
        return -1;
    }
    if (Arrivals.refusesMoves && flags == 0) {
        errno = EPERM;
        return -1;
    }
    Arrive(to);
    return static_cast<int>(syscall(SYS_renameat2, fromDirectory, from, toDirectory, to, flags));
}

extern "C" int rename(const char* from, const char* to) noexcept { return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0); }

extern "C" int link(const char* from, const char* to) noexcept {
    Arrive(to);
    if (Arrivals.linkRefusal != 0) {
        errno = Arrivals.linkRefusal;
        return -1;
    }
    return static_cast<int>(syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}

namespace host {
namespace {

using Names = std::vector<std::string>;

TEST(Paths, IgnoreCaseAndTheKindOfSlashButPreferTheExactSpelling) {
    const TempDirectory dir;
    dir.Write("Data/Read.me", "mixed\r\n");
    dir.Write("Data/read.me", "lower");
    dir.Write("fader.txt", "root");
    const std::pair<std::string, std::string> cases[] = {
        {"Data/read.me", "lower"},
        {"DATA\\\\READ.ME", "mixed\n"},
        {dir.Path() + "\\data/read.me", "lower"},
        {"c:\\Fader.txt", "root"},
    };
    for (const auto& [path, text] : cases) EXPECT_EQ(ReadTextFile(path), text) << path;
    EXPECT_FALSE(ReadTextFile("Data"));
    EXPECT_FALSE(ReadTextFile(std::string{"fader.txt\0.plt", 14}));
    EXPECT_EQ(FullPath("a\\..\\b/./c.x"), dir.Path("b/c.x"));

    ASSERT_TRUE(ReplaceFile("FADER.TXT", "new"));
    ASSERT_TRUE(AppendToFile("c:\\FADER.txt", "er"));
    EXPECT_EQ(ListFiles("*.*"), Names{"fader.txt"});
    EXPECT_EQ(dir.Read("fader.txt"), "newer");
}

TEST(Paths, ABackslashInTheNameOfADirectoryOnTheDiskIsACharacterOfThatName) {
    const TempDirectory dir;
    dir.Write("a\\b/Pres.pak", "literal");
    dir.Write("a/b/Pres.pak", "nested");
    dir.Write("c/d/Pres.pak", "nested");
    const std::string literal = dir.Path("a\\b");
    const std::pair<std::string, std::string> cases[] = {
        {literal + "\\Pres.pak", "literal"}, {literal + "\\pres.PAK", "literal"}, {literal + "/Pres.pak", "literal"},
        {"a\\b\\Pres.pak", "literal"},       {"a/b\\Pres.pak", "nested"},         {"c\\d\\Pres.pak", "nested"},
    };
    for (const auto& [path, text] : cases) EXPECT_EQ(ReadTextFile(path), text) << path;
    EXPECT_EQ(ListFiles(literal + "\\*.*"), Names{"Pres.pak"});
    EXPECT_EQ(FullPath(literal + "\\x\\..\\y"), literal + "/y");

    ASSERT_TRUE(SetWorkingDirectory(literal));
    EXPECT_EQ(WorkingDirectory(), literal);
    EXPECT_EQ(ReadTextFile(WorkingDirectory() + "\\Pres.pak"), "literal");
}

TEST(Paths, WildcardsListSortedFiles) {
    const TempDirectory dir;
    for (const char* name : {"d/b.TGA", "d/a.tga", "d/aab.pix", "d/plain", "d/sub.tga/x"}) dir.Write(name, "");
    const std::pair<const char*, Names> cases[] = {
        {"d/*.*", {"a.tga", "aab.pix", "b.TGA", "plain"}},
        {"D\\*.tga", {"a.tga", "b.TGA"}},
        {"d/*ab.?ix", {"aab.pix"}},
        {"d/plain*.*", {"plain"}},
        {"d/B.tga", {"b.TGA"}},
        {"d/?", {}},
        {"none/*.*", {}},
    };
    for (const auto& [pattern, names] : cases) EXPECT_EQ(ListFiles(pattern), names) << pattern;
}

TEST(Files, AFullDiskOrASizeLimitLeavesTheOldFileWholeAndNothingElseBehind) {
    const TempDirectory dir;
    dir.Write("save", "old");
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit tiny{16, before.rlim_max};
    LetSizeLimitsFailWrites();  // as every program does when it starts

    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool failsOnClosing = !ReplaceFile("save", std::string(100, 'x'));
    const bool failsOnWriting = !ReplaceFile("save", std::string(100'000, 'x'));
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_TRUE(failsOnClosing && failsOnWriting);
    EXPECT_EQ(dir.Read("save"), "old");
    EXPECT_EQ(ListFiles("*"), Names{"save"});
}

TEST(Files, AReplacementIsOnTheDiskBeforeItsNameAndTheNameAfterwards) {
    const TempDirectory dir;
    dir.Write("save", "old");
    Syncs = {.watching = true};
    ASSERT_TRUE(ReplaceFile("save", "new"));
    Syncs.failing = true;
    EXPECT_FALSE(ReplaceFile("save", "lost"));
    Syncs.watching = Syncs.failing = false;

    ASSERT_EQ(Syncs.synced.size(), 3u);
    EXPECT_THAT(Syncs.synced[0].first, testing::StartsWith(dir.Path("save.new-")));
    EXPECT_EQ(Syncs.synced[0].second, "old");
    EXPECT_EQ(Syncs.synced[1], std::pair(dir.Path(), std::string{"new"}));
    EXPECT_EQ(dir.Read("save"), "new");
    EXPECT_EQ(ListFiles("*"), Names{"save"});
}

TEST(Files, AReplacementInADirectoryThatCannotBeSyncedIsSavedAndSaysSo) {
    const TempDirectory dir;
    dir.Write("save", "old");
    Syncs = {.failingDirectories = true};
    testing::internal::CaptureStderr();
    const bool saved = ReplaceFile("save", "new");
    const std::string said = testing::internal::GetCapturedStderr();
    Syncs = {};

    EXPECT_TRUE(saved);
    EXPECT_EQ(dir.Read("save"), "new");
    EXPECT_THAT(said, testing::StartsWith(dir.Path("save") + " is saved, but"));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1);
    EXPECT_EQ(ListFiles("*"), Names{"save"});
}

// Forks a copy of this process that is killed while it writes the file, and answers the copy's process number.
pid_t KillWhileSaving(const std::string& path) {
    const pid_t copy = fork();
    if (copy == 0) {
        File file;
        file.Open(path, File::Mode::kReplace);
        file.Write("half", 4);
        raise(SIGKILL);
    }
    waitpid(copy, nullptr, 0);
    return copy;
}

std::set<std::string> Entries(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator{directory}) names.insert(entry.path().filename());
    return names;
}

TEST(Files, ASaveRemovesOnlyWhatKilledSavesOfTheSameTargetLeftBehind) {
    const TempDirectory dir;
    dir.Write("save", "old");
    dir.Write("sub/save", "old");
    const std::string dead = std::to_string(KillWhileSaving("save"));
    KillWhileSaving("sub/save");
    ASSERT_EQ(Entries(dir.Path()).size(), 3u) << "the save, the folder and what the killed copy left";
    ASSERT_EQ(Entries(dir.Path("sub")).size(), 2u);

    const std::string live = std::to_string(getpid());
    const std::string decoys[] = {
        "save.new-" + live + "-900",  // this process might be writing it
        "Save.new-" + dead + "-900",
        "save.bak.new-" + dead + "-900",
        "xsave.new-" + dead + "-900",
        "save.new-0" + dead + "-900",
        "save.new-" + dead + "-0900",
        "save.new-" + dead + "-900x",
        "save.new-" + dead + "-",
        "save.new-" + dead,
        "save.new-0-900",
        "save.new--1-900",
        "save.new-99999999999999999999-900",
    };
    for (const std::string& name : decoys) dir.Write(name, "");
    const std::string folder = "save.new-" + dead + "-901";
    const std::string link = "save.new-" + dead + "-902";
    std::filesystem::create_directory(dir.Path(folder));
    std::filesystem::create_symlink(dir.Path("sub/save"), dir.Path(link));
    std::set<std::string> kept{std::begin(decoys), std::end(decoys)};
    kept.insert({"save", "sub", folder, link});

    ASSERT_TRUE(ReplaceFile("save", "new"));
    EXPECT_EQ(Entries(dir.Path()), kept);
    EXPECT_EQ(Entries(dir.Path("sub")).size(), 2u);
    EXPECT_EQ(dir.Read("sub/save"), "old");

    ASSERT_TRUE(ReplaceFile("sub/save", "new"));
    EXPECT_EQ(Entries(dir.Path("sub")), std::set<std::string>{"save"});
}

TEST(Files, ASaveThroughALinkReplacesTheFileThatItLeadsToAndKeepsTheLink) {
    namespace fs = std::filesystem;
    const TempDirectory dir;
    dir.Write("real/save", "old");
    fs::create_directory("links");
    fs::create_symlink("../real/save", "links/save");
    fs::create_symlink("links/save", "chain");
    fs::create_symlink(dir.Path("real/later"), "later");
    fs::create_symlink("loop", "loop");

    const std::pair<const char*, const char*> saves[] = {
        {"links/save", "real/save"}, {"chain", "real/save"}, {"later", "real/later"}};
    for (const auto& [link, file] : saves) {
        ASSERT_TRUE(ReplaceFile(link, link)) << link;
        EXPECT_EQ(dir.Read(file), link);
        EXPECT_TRUE(fs::is_symlink(link)) << link;
    }
    EXPECT_FALSE(ReplaceFile("loop", "lost"));
    EXPECT_TRUE(fs::is_symlink("loop"));
    EXPECT_EQ(ListFiles("real/*"), (Names{"later", "save"}));
    EXPECT_EQ(ListFiles("links/*"), Names{"save"});
}

TEST(Files, AReplacementHasThePermissionsAndTheOwnerOfTheFileThatItReplaces) {
    namespace fs = std::filesystem;
    const TempDirectory dir;
    dir.Write("private", "old");
    dir.Write("real/shared", "old");
    fs::create_symlink("real/shared", "link");
    plain_user::Own(dir.Path("real"));  // someone else's, when the test may give it away
    struct stat owner {};
    stat("real/shared", &owner);

    const std::tuple<const char*, const char*, mode_t> saves[] = {{"private", "private", 0600},
                                                                  {"link", "real/shared", 0640}};
    for (const auto& [saved, file, mode] : saves) {
        chmod(file, mode);
        ASSERT_TRUE(ReplaceFile(saved, "new")) << saved;
        struct stat status {};
        stat(file, &status);
        EXPECT_EQ(dir.Read(file), "new");
        EXPECT_EQ(status.st_mode & 07777, mode) << saved;
        if (std::string_view{file} == "real/shared") {
            EXPECT_EQ(std::pair(status.st_uid, status.st_gid), std::pair(owner.st_uid, owner.st_gid));
        }
    }
}

TEST(Files, AFailureToOpenSaysWhy) {
    namespace fs = std::filesystem;
    const TempDirectory dir;
    dir.Write("folder/file", "");
    dir.Write("locked", "");
    chmod("locked", 0200);
    fs::create_symlink("loop", "loop");
    plain_user::Own(dir.Path());

    const std::tuple<const char*, File::Mode, std::errc> cases[] = {
        {"folder", File::Mode::kRead, std::errc::is_a_directory},
        {"folder", File::Mode::kReplace, std::errc::is_a_directory},
        {"missing", File::Mode::kRead, std::errc::no_such_file_or_directory},
        {"locked", File::Mode::kRead, std::errc::permission_denied},
        {"loop", File::Mode::kReplace, std::errc::too_many_symbolic_link_levels},
    };
    for (const auto& [name, mode, failure] : cases) {
        const int error = plain_user::Run([&] {
            File file;
            return file.Open(name, mode) ? 0 : file.Failure().value();
        });
        EXPECT_EQ(error, static_cast<int>(failure)) << name;
    }
}

TEST(Files, WhatIsKeptAsideTakesTheFirstFreeNameBesideItAndKeepsItsBytes) {
    const TempDirectory dir;
    dir.Write("sub/save", "kept");
    dir.Write("sub/save.bad", "earlier");
    std::filesystem::create_symlink("nowhere", dir.Path("sub/save.bad2"));

    std::error_code failure;
    EXPECT_EQ(KeepAside("sub/save", failure), dir.Path("sub/save.bad3"));
    EXPECT_EQ(dir.Read("sub/save.bad3"), "kept");
    EXPECT_EQ(dir.Read("sub/save.bad"), "earlier");
    EXPECT_FALSE(dir.Has("sub/save"));

    EXPECT_EQ(KeepAside("sub/save", failure), std::nullopt);
    EXPECT_EQ(failure, std::errc::no_such_file_or_directory);
}

// No file system gives a directory a second name, and some give a file none either, each saying so in its own words.
TEST(Files, WhatIsKeptAsideNeverReplacesAFileThatTakesItsNameDuringTheMove) {
    const std::pair<bool, int> fileSystems[] = {
        {false, 0}, {true, 0}, {true, EPERM}, {true, EOPNOTSUPP}, {true, ENOSYS}};
    for (const auto& [movesOnlyByReplacing, linkRefusal] : fileSystems) {
        for (const char* kept : {"save", "save/inside"}) {
            const TempDirectory dir;
            dir.Write(kept, "kept");
            Arrivals = {"save.bad", "another's", movesOnlyByReplacing, linkRefusal};
            const std::string what = std::string{kept} + (movesOnlyByReplacing ? ", moves by replacing" : "") +
                                     (linkRefusal != 0 ? ", no links: " + std::to_string(linkRefusal) : "");

            std::error_code failure;
            EXPECT_EQ(KeepAside("save", failure), dir.Path("save.bad2")) << what << ": " << failure.message();
            EXPECT_EQ(dir.Read("save.bad"), "another's") << what;
            EXPECT_EQ(dir.Read(std::string{kept}.replace(0, 4, "save.bad2")), "kept") << what;
            EXPECT_FALSE(dir.Has("save")) << what;
            Arrivals = {};
        }
    }
}

// Else a name that it cannot have would be taken for good.
TEST(Files, WhatCannotBeMovedOntoAPlaceholderLeavesNoneBehind) {
    const TempDirectory dir;
    dir.Write("save", "kept");
    Arrivals = {.movesOnlyByReplacing = true, .linkRefusal = EPERM, .refusesMoves = true};

    std::error_code failure;
    EXPECT_FALSE(KeepAside("save", failure));
    Arrivals = {};
    EXPECT_EQ(failure, std::errc::operation_not_permitted);
    EXPECT_EQ(dir.Read("save"), "kept");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{"."}, {}), 1);
}

// Else no save could ever be made again until the user cleared them away. A file cannot take the place of a directory,
// nor a directory that of anything but an empty directory.
TEST(Files, WhenEveryNameIsTakenWhatIsKeptAsideTakesThePlaceOfTheOldestThatCanGiveWay) {
    namespace fs = std::filesystem;
    // A file's contents, or a directory's in braces: the file "x" in it, if any.
    const auto put = [](const TempDirectory& dir, const std::string& name, const std::string& what) {
        if (!what.starts_with('{')) {
            dir.Write(name, what);
        } else if (what == "{}") {
            fs::create_directory(name);
        } else {
            dir.Write(name + "/x", what.substr(1, what.size() - 2));
        }
    };
    const auto found = [](const TempDirectory& dir, const std::string& name) {
        if (!fs::is_directory(name)) return dir.Read(name);
        return dir.Has(name + "/x") ? "{" + dir.Read(name + "/x") + "}" : std::string{"{}"};
    };
    const auto keptName = [](int number) { return "save.bad" + (number > 1 ? std::to_string(number) : ""); };

    // What is moved; what lies at the kept names that are older than all the others, the oldest first; where it goes,
    // or 0 and why the oldest cannot give way when none can.
    const std::tuple<std::string, std::vector<std::pair<int, std::string>>, int, std::errc> cases[] = {
        {"kept", {{37, "37"}}, 37, {}},
        {"kept", {{37, "{37}"}, {5, "{}"}, {80, "80"}}, 80, {}},
        {"{kept}", {{37, "37"}, {5, "{5}"}, {80, "{}"}}, 80, {}},
        {"{kept}", {{37, "{37}"}}, 0, std::errc::directory_not_empty},
    };
    for (const auto& [moved, oldest, taken, why] : cases) {
        const TempDirectory dir;
        put(dir, "save", moved);
        std::map<int, std::string> expected;
        for (int number = 1; number <= 100; ++number) expected[number] = std::to_string(number);
        for (const auto& [number, what] : oldest) expected[number] = what;
        const auto now = fs::file_time_type::clock::now();
        for (const auto& [number, what] : expected) {
            put(dir, keptName(number), what);
            const auto older = std::ranges::find(oldest, number, &std::pair<int, std::string>::first);
            const auto age = older == oldest.end() ? 100 - number : 1000 - (older - oldest.begin());
            fs::last_write_time(keptName(number), now - std::chrono::hours{age});
        }
        std::error_code failure;
        const std::optional<std::string> keptAt = KeepAside("save", failure);
        if (taken == 0) {
            EXPECT_EQ(keptAt, std::nullopt) << moved;
            EXPECT_EQ(failure, why) << moved << " " << failure.message();
            EXPECT_EQ(found(dir, "save"), moved);
        } else {
            EXPECT_EQ(keptAt, dir.Path(keptName(taken))) << moved << " " << failure.message();
            expected[taken] = moved;
        }
        for (const auto& [number, what] : expected)
            EXPECT_EQ(found(dir, keptName(number)), what) << moved << " " << number;
        EXPECT_EQ(std::distance(fs::directory_iterator{"."}, {}), taken == 0 ? 101 : 100) << moved;
    }
}

TEST(Profiles, ReadByTheRulesOfIniFiles) {
    const TempDirectory dir;
    dir.Write(
        "a.ini",
        "loose=1\r\n[ Big Truck ] x\r\n;mass=0\r\n Top Speed =  12 = 3 \r\ntop speed=9\nempty=\n[big truck]\nlate=1");
    const Profile profile{"a.ini"};
    EXPECT_EQ(profile.Read("big truck", "TOP SPEED", "?"), "12 = 3");
    EXPECT_EQ(profile.Read("big truck", "top speed", "?", 2), "12");
    EXPECT_EQ(profile.Read("big truck", "empty", "?"), "");
    for (const char* key : {"loose", "mass", ";mass", "late"})
        EXPECT_EQ(profile.Read("big truck", key, "?"), "?") << key;
    EXPECT_EQ(Profile{"none.ini"}.Read("a", "b", "?"), "?");
}

TEST(Profiles, WritingKeepsEverythingElse) {
    const TempDirectory dir;
    dir.Write("a.ini", "; top\n[One]\nKey =1\n\n[aipilot-0]\n; why\nskill=3\n");
    Profile profile{"a.ini"};
    profile.Write("one", "key", "2");
    profile.Write("ONE", "new", "3");
    profile.Write("Two", "k", "");
    ASSERT_TRUE(profile.Save());
    EXPECT_EQ(dir.Read("a.ini"), "; top\n[One]\nKey =2\nnew=3\n\n[aipilot-0]\n; why\nskill=3\n[Two]\nk=\n");
}

TEST(Profiles, OneThatIsThereButCannotBeReadIsNotSavedOverTheFile) {
    const TempDirectory dir;
    const std::string text = "; kept\n[One]\nkey=1\n";
    dir.Write("locked.ini", text);
    dir.Write("folder.ini/x", "");
    chmod("locked.ini", 0200);
    plain_user::Own(dir.Path());
    const auto saves = [](const char* name) {
        Profile profile{name};
        profile.Write("One", "key", "2");
        return profile.Save();
    };

    const std::pair<const char*, int> cases[] = {{"locked.ini", 0}, {"folder.ini", 0}, {"new.ini", 1}};
    for (const auto& [name, saved] : cases) EXPECT_EQ(plain_user::Run([&] { return saves(name); }), saved) << name;
    chmod("locked.ini", 0600);
    EXPECT_EQ(dir.Read("locked.ini"), text);
    EXPECT_EQ(dir.Read("new.ini"), "[One]\nkey=2\n");
}

TEST(System, TheEnvironmentChoosesDirectoryAndLanguage) {
    SetProgramName("skorv");
    setenv("SKORV_DIR", "/games/one.d/", 1);
    EXPECT_EQ(IniPath(), "/games/one.d/skorv.ini");

    setenv("SKORV_DIR", "here", 1);
    const std::string expected = WorkingDirectory() + "/here";
    const TempDirectory elsewhere;
    EXPECT_EQ(ProgramDirectory(), expected);

    const std::pair<const char*, int> locales[] = {{"de_AT.UTF-8", 7}, {"fr", 12}, {"C.UTF-8", 9}, {"frr_DE", 9}};
    for (const auto& [locale, number] : locales) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(LanguageNumber(), number) << locale;
    }
}

}  // namespace
}  // namespace host
