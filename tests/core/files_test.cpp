#include <gtest/gtest.h>

#include "core/console/command.h"
#include "core/files/explode.h"
#include "core/files/file.h"
#include "core/files/file_header.h"
#include "core/files/pack_file.h"
#include "core/files/pack_writer.h"
#include "core/files/search_path.h"
#include "core/text/text_table.h"
#include "support/console_capture.h"
#include "support/temp_directory.h"

namespace {

class Files : public testing::Test {
protected:
    ~Files() override {
        DestroyAllPackFiles();
        GetSearchPaths() = {};
    }

    static std::string Contents(const String& name, unsigned flags = kReadBinary) {
        PFile file{name, flags};
        return file.IsOpen() ? std::string{AsText(file.ReadRest())} : "(not open)";
    }

    // Every member holds the pack's name.
    static void MountPack(const String& name, std::initializer_list<const char*> members) {
        PackWriter writer;
        for (const char* member : members) writer.Add(member, ByteWriter{}.Bytes(AsBytes(name)).Data());
        ASSERT_TRUE(writer.Save(name + ".pak"));
        AddSearchPath(name + ".pak");
    }

    static ByteBuffer OneMemberPack(std::uint32_t flags, std::string_view data, std::uint32_t size) {
        ByteWriter pack;
        pack.UInt32(0x6E71).UInt32(0x0D02A8F3).UInt32(1).UInt32(flags).UInt32(1);
        return pack.Text("m.x").UInt32(39).UInt32(0).UInt32(size).Bytes(AsBytes(data)).Data();
    }

    std::string Sample(const std::string& name) const {
        return dir.Read(dir.ProjectPath("tests/core/data/implode/" + name + ".bin"));
    }

    TempDirectory dir;
    ConsoleCapture console;
};

TEST_F(Files, TheFlagsDecideBetweenPackAndDisk) {
    dir.Write("game/both.x", "disk");
    dir.Write("game/loose.x", "lo\r\nose");
    MountPack("pack", {"Both.X", "packed.x"});
    AddSearchPath("game\\");

    EXPECT_EQ(Contents("BOTH.x"), "pack");
    EXPECT_EQ(Contents("both.x", kReadBinary | kFileDiskFirst), "disk");
    EXPECT_EQ(Contents("both.x", kReadBinary | kFileDiskOnly), "disk");
    EXPECT_EQ(Contents("packed.x", kReadBinary | kFileDiskFirst), "pack");
    EXPECT_EQ(Contents("game/both.x"), "disk");
    EXPECT_EQ(Contents("Loose.x", kFileRead), "lo\nose");
    EXPECT_EQ(Contents("loose.x", kReadBinary | kFileAsNamed), "(not open)");
    EXPECT_EQ(console.Err(), "");
    EXPECT_EQ(Contents("packed.x", kReadBinary | kFileDiskOnly), "(not open)");
    EXPECT_EQ(Contents("other/loose.x"), "(not open)");
    EXPECT_EQ(console.Err(), "Cannot open file packed.x.\nCannot open file other/loose.x.\n");

    PFile{"loose.x", kWriteBinary}.WriteBytes(AsBytes("here"));
    EXPECT_EQ(dir.Read("loose.x"), "here");
    EXPECT_EQ(Contents("loose.x"), "here");
}

TEST_F(Files, MatchesAreCountedHereFirstAndThenAlongThePath) {
    for (const char* name : {"B.t", "one/c.t", "one/a.t", "two/d.t", "CAPS.PAK"}) dir.Write(name, "");
    for (const char* path : {"two/", "one/", "none.pak"}) AddSearchPath(path);
    const String pattern = "*.t";
    EXPECT_EQ(pattern.CountMatches(false, nullptr, true), 1);
    EXPECT_EQ(pattern.CountMatches(true, nullptr, true), 4);
    const char* const matches[] = {"", "B.t", "two/d.t", "one/a.t", "one/c.t", ""};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pattern.FindMatch(i, true).View(), matches[i]);
    AddSearchPath("CAPS.PAK");
    EXPECT_EQ(console.Err(), "") << "it was opened as a pack";

    ExecuteCommandLine("cd ONE");
    ExecuteCommandLine("cd nowhere");
    const std::string line = "Current dir : " + dir.Path("one") + "\n";
    EXPECT_EQ(console.Out(), line + line);
}

TEST_F(Files, TheFirstPackWinsAndThenTheOneThatAnsweredLast) {
    MountPack("a", {"all"});
    MountPack("b", {"all", "shared"});
    MountPack("c", {"all", "shared", "own"});
    std::string answers;
    for (const char* name : {"shared", "own", "all", "shared"}) answers += Contents(name);
    MountPack("empty", {});
    EXPECT_EQ(answers + Contents("shared"), "bcacb");
}

TEST_F(Files, PackMembersSeekByTheirOwnRules) {
    MountPack("abcdef", {"m.x"});
    EXPECT_EQ(dir.Read("abcdef.pak"), AsText(OneMemberPack(2, "abcdef", 6)));

    PFile file{"m.x", kReadBinary};
    EXPECT_FALSE(file.Seek(6) || file.Seek(-1, SeekOrigin::kCurrent) || file.Seek(6, SeekOrigin::kEnd));
    EXPECT_TRUE(file.SeekTo(6) && file.Eof() && file.Ok());
    ASSERT_TRUE(file.Seek(2, SeekOrigin::kEnd));
    char rest[10]{};
    EXPECT_EQ(file.Read(rest, 4), 2);
    EXPECT_STREQ(rest, "ef");
    EXPECT_EQ(file.Write("x", 1), 0);
    EXPECT_EQ(console.Out(), "Cant write in packed file.\n");
}

TEST_F(Files, ImplodedMembersExplodeInEveryMode) {
    const std::string plain = Sample("plain");
    ASSERT_EQ(plain.size(), 5390u);
    for (const char* name : {"ascii-1024", "ascii-2048", "ascii-4096", "binary-1024", "binary-2048", "binary-4096"}) {
        dir.Write("p.pak", OneMemberPack(0, Sample(name) + "the next member", 5390));
        const auto member = PPackFile{"p.pak"}.ReadMember("m.x");
        EXPECT_TRUE(member && AsText(*member) == plain) << name;
    }
}

TEST_F(Files, DamagedPacksGiveOneLineAndNoMember) {
    const std::string stream = Sample("ascii-2048");
    const ByteBuffer stored = OneMemberPack(2, "abc", 3);
    const auto patched = [&stored](std::size_t at, std::uint32_t word) {
        ByteWriter pack;
        pack.Bytes(stored).Patch(at, word);
        return pack.Data();
    };
    const std::string invalid = "Invalid pack file\n";
    const std::pair<ByteBuffer, std::string> cases[] = {
        {{}, "Corrupted PFileHeader, stamp =0\n" + invalid},
        {patched(8, 2), invalid},            // the version
        {patched(16, 0xFFFFFFFF), invalid},  // the count
        {patched(20, 0x7FFFFFFF), invalid},  // a name's length
        {patched(27, 0xFFFFFFFF), invalid},  // an offset past the end
        {patched(35, 0x7FFFFFFF), invalid},  // a size past the end
        {ByteBuffer(stored.begin(), stored.end() - 1), invalid},
        {OneMemberPack(0, "", 9), invalid},
        {OneMemberPack(0, "\1\7zz", 9), "Uncompression error : 1\n"},
        {OneMemberPack(0, "\2\4zz", 9), "Uncompression error : 2\n"},
        {OneMemberPack(0, "\1\4\xFF\xFF", 9), "Uncompression error : 3\n"},  // a copy from before the start
        {OneMemberPack(0, stream, 5389), "Uncompression error : 3\n"},
        {OneMemberPack(0, stream, 0x7FFFFFFF), "Uncompression error : 3\n"},
        {OneMemberPack(0, stream.substr(0, 2000), 5390), "Uncompression error : 4\n"},
    };
    for (const auto& [pack, error] : cases) {
        console.Clear();
        dir.Write("p.pak", pack);
        EXPECT_FALSE(PPackFile{"p.pak"}.ReadMember("m.x")) << error;
        EXPECT_EQ(console.Err(), error);
    }
}

TEST_F(Files, LanguageTextsFollowTheFileRules) {
    setenv("LC_ALL", "de_DE", 1);
    dir.Write("lang9.txt",
              "early\r\n[MENU] ignored\r\n;comment\r\n -- \r\n Start \r\nsecond\r\n\r\n[kill\n$0 hit $1$4 for $5 "
              "$\n[n]\n100");
    PTextTable table;
    EXPECT_EQ(console.Err(), "Cannot open file lang7.txt.\nCant add unamed object in this dictionary\n");
    table.SetParameter(0, "Ann");
    table.SetParameter(1, "$0");
    const std::pair<const char*, const char*> cases[] = {
        {"MENU", " Start "}, {"menu", "TEXT ''menu'' NOT FOUND"}, {"kill", "Ann hit $0 for $5 $"}, {"n", "100"}};
    for (const auto& [key, text] : cases) EXPECT_EQ(LanguageText(key).View(), text);

    dir.Write("lang7.txt", "");
    EXPECT_EQ(PTextTable{}.Get("n").View(), "TEXT ''n'' NOT FOUND");
}

}  // namespace
