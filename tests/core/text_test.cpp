#include <gmock/gmock.h>

#include <limits>

#include "core/bytes.h"
#include "core/text/string.h"

namespace {

TEST(Strings, ChangingACopyLeavesTheOtherHoldersAlone) {
    for (const char* text : {"Short", "Long enough for the heap"}) {
        const String first{text};
        String lowered = first;
        String appended = first;
        String assigned = first;
        EXPECT_EQ(lowered.CStr(), first.CStr());

        lowered.ToLower();
        appended.Append(appended);
        assigned.Assign("x");
        EXPECT_EQ(first, text);
        EXPECT_TRUE(lowered.Compare(text, false));
        EXPECT_FALSE(lowered.Compare(text, true));
        EXPECT_EQ(appended, std::string{text} + text);
    }
}

TEST(Strings, ASoleOwnerReusesItsBodyAndTerminatesWhatItIsGiven) {
    String text{"0123456789"};
    const char* body = text.CStr();
    text.Assign(text.View().substr(2, 3));
    EXPECT_EQ(text.CStr(), body);
    EXPECT_STREQ(text.CStr(), "234");
}

TEST(Strings, PiecesAreClamped) {
    const String text{"abcdef"};
    const std::tuple<int, int, const char*> cases[] = {{2, 5, "cde"}, {3, 3, ""},  {0, 0, "a"},  {4, 99, "ef"},
                                                       {5, 2, ""},    {9, 12, ""}, {-3, -1, "a"}};
    for (const auto& [first, end, piece] : cases) EXPECT_EQ(text.Mid(first, end), piece) << first << " " << end;
    EXPECT_EQ(String{}.Mid(0, 0), "");
    EXPECT_EQ(text.Left(-1), "");
    EXPECT_EQ(text.Left(99), text);
    EXPECT_THAT(String{" a,,b "}.Split(" ,"), testing::ElementsAre("a", "b"));
    EXPECT_TRUE(String{" , "}.Split(" ,").IsEmpty());
}

TEST(Strings, HashesAreThoseStoredInFiles) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"", 0}, {"hd1", 0x6E71}, {"Tyrvek packed files", 0x0D02A8F3}, {"PLandscape", 0x04BCCAE5}, {"\xE9", 0xE9}};
    for (const auto& [text, hash] : cases) EXPECT_EQ(String::Hash(text), hash) << text;
}

TEST(Strings, ToIntTakesTheFirstRunOfDigits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const std::pair<const char*, int> cases[] = {{"2.9", 2},
                                                 {"x-7", -7},
                                                 {"1e3", 1},
                                                 {"- 4", 4},
                                                 {"none", 0},
                                                 {"2147483647", kMax},
                                                 {"-2147483648", kMin},
                                                 {"2147483648", kMax},
                                                 {"4294967298", kMax},
                                                 {"-4294967297", kMin},
                                                 {"a99999999999999999999b", kMax}};
    for (const auto& [text, value] : cases) EXPECT_EQ(String{text}.ToInt(), value) << text;
}

TEST(Paths, SplitAtEitherSlash) {
    const struct {
        String path, drive, directory, name, extension;
    } cases[] = {
        {"C:\\games\\data\\x.txt", "C", "\\games\\data\\", "x", "txt"},
        {"/opt/a:b/v1.2/skorv", "", "/opt/a:b/v1.2/", "skorv", ""},
        {"x.tar.gz", "", "", "x.tar", "gz"},
    };
    for (const auto& [path, drive, directory, name, extension] : cases) {
        EXPECT_EQ(path.Drive(), drive);
        EXPECT_EQ(path.Directory(), directory);
        EXPECT_EQ(path.FileName(), name);
        EXPECT_EQ(path.Extension(), extension);
    }

    String path{"sub/file.txt"};
    path.SetExtension("cmd");
    EXPECT_EQ(path, "sub/file.cmd");
    path.AppendPath("C:\\games\\");
    EXPECT_EQ(path, "C:\\games\\file.cmd");
}

TEST(Bytes, AreWrittenLittleEndianAndReadBack) {
    ByteWriter out;
    out.UInt32(0).Int16(-2).Text("ab").Float(1);
    out.Patch(0, 0x01020304);
    EXPECT_EQ(out.Data(), (ByteBuffer{4, 3, 2, 1, 0xFE, 0xFF, 2, 0, 0, 0, 'a', 'b', 0, 0, 0x80, 0x3F}));

    ByteReader in{out.Data()};
    in.Skip(4);
    EXPECT_EQ(in.Int16(), -2);
    EXPECT_EQ(in.Text(), "ab");
    EXPECT_EQ(in.FiniteFloat(), 1);
    EXPECT_TRUE(in.Ok());
}

TEST(Bytes, AReaderFailsForGoodOnWhatCannotBeThere) {
    ByteWriter out;
    out.Float(std::numeric_limits<float>::infinity()).Int32(7);
    void (*const misreads[])(ByteReader&) = {
        [](ByteReader& in) { in.FiniteFloat(); }, [](ByteReader& in) { in.Text(); },
        [](ByteReader& in) { in.Count(1); },      [](ByteReader& in) { in.Vector(); },
        [](ByteReader& in) { in.Seek(9); },
    };
    for (const auto misread : misreads) {
        ByteReader in{out.Data()};
        misread(in);
        EXPECT_FALSE(in.Ok());
        EXPECT_EQ(in.Int32(), 0);
    }
}

}  // namespace
