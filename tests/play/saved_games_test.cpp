#include <gmock/gmock.h>
#include <sys/stat.h>

#include "support/drive.h"
#include "support/plain_user.h"

namespace {

using testing::HasSubstr;

TEST(Programs, ASaveFileThatCannotBeReadIsNamedAtTheStartAndTheFirstSaveKeepsItAside) {
    const Installation game;
    ASSERT_EQ(game.Drive("console rep_save 1 2\nconsole rep_save 3 4\n").exitCode, 0);
    const std::string twoGames = game.files.Read("sk.rep");
    ASSERT_EQ(twoGames.size(), 84u);
    const std::string file = game.files.Path("sk.rep");
    const std::string newGame{"\x08\0\0\0\x07\0\0\0\x01\0\0\0", 12};  // pilot 8, stage 7, normal

    const std::tuple<std::size_t, mode_t, std::string> cases[] = {
        {42, 0644, "it holds 42 of its 84 bytes"},  // both games are still whole
        {84, 0200, "Permission denied"},
    };
    for (const auto& [length, mode, reason] : cases) {
        const std::string spoilt = twoGames.substr(0, length);
        game.files.Write("sk.rep", spoilt);
        chmod(file.c_str(), mode);
        plain_user::Own(game.files.Path());
        const int exitCode = plain_user::Run([&] { return game.Drive("console rep_save 7 8\nstate\n").exitCode; });
        const std::string said = game.files.Read("run.err");

        EXPECT_EQ(exitCode, 0) << said;
        EXPECT_THAT(said, HasSubstr("The saved games in " + file + " cannot be read: " + reason +
                                    ". The first save keeps that file aside.\n"));
        EXPECT_THAT(said, HasSubstr(file + ", which could not be read, is kept as " + file +
                                    ".bad; the game is saved to a new file.\n"));
        EXPECT_EQ(game.files.Read("sk.rep.bad"), spoilt) << reason;
        struct stat kept {};
        stat((file + ".bad").c_str(), &kept);
        EXPECT_EQ(kept.st_mode & 07777, mode) << reason;
        const std::string saved = game.files.Read("sk.rep");
        EXPECT_EQ(saved.size(), 84u) << reason;
        EXPECT_EQ(saved.substr(16, 12), newGame) << reason;
        std::filesystem::remove(file + ".bad");
    }
}

}  // namespace
