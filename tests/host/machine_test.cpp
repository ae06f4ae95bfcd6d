#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "host/system/machine.h"
#include "support/plain_user.h"
#include "support/temp_directory.h"

namespace host {
namespace {

TEST(Machine, ADirectoryIsClaimedWhereItCanBeReadAndNamedWhereItCannot) {
    const TempDirectory dir;
    plain_user::Own(dir.Path());
    const std::pair<const char*, mode_t> modes[] = {
        {"open", 0755}, {"used", 0755}, {"enter only", 0311}, {"closed", 0}};
    for (const auto& [name, mode] : modes) {
        mkdir(name, 0700);
        chmod(name, mode);
    }
    const int firstCopy = open("used", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(firstCopy, LOCK_EX), 0);

    const std::pair<const char*, DirectoryClaim> cases[] = {
        {"open", DirectoryClaim::kClaimed},          {"used", DirectoryClaim::kInUse},
        {"enter only", DirectoryClaim::kUnreadable}, {"closed", DirectoryClaim::kUnreadable},
        {"none", DirectoryClaim::kMissing},
    };
    for (const auto& [name, claim] : cases) {
        const int answer = plain_user::Run([&] { return static_cast<int>(ClaimDirectory(dir.Path(name))); });
        EXPECT_EQ(answer, static_cast<int>(claim)) << name;
    }
    close(firstCopy);
    for (const auto& [name, mode] : modes) chmod(name, 0755);  // else a user without privileges could not remove them
}

}  // namespace
}  // namespace host
