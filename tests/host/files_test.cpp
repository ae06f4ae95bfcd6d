#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

#include "host/files/files.h"
#include "host/files/profile.h"
#include "host/system/system.h"
#include "support/temp_directory.h"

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

TEST(Files, AFullDiskLeavesTheOldFileWholeAndNothingElseBehind) {
    const TempDirectory dir;
    dir.Write("save", "old");
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit tiny{16, before.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);

    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool failsOnClosing = !ReplaceFile("save", std::string(100, 'x'));
    const bool failsOnWriting = !ReplaceFile("save", std::string(100'000, 'x'));
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_TRUE(failsOnClosing && failsOnWriting);
    EXPECT_EQ(dir.Read("save"), "old");
    EXPECT_EQ(ListFiles("*"), Names{"save"});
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
