#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "host/system/machine.h"
#include "support/plain_user.h"
#include "support/temp_directory.h"

namespace {

int LockFailure = 0;  // what the system's lock answers while a test sets it

}  // namespace

// Stands in for the C library's, so that a test can meet a file system that has no locks.
extern "C" int flock(int descriptor, int operation) noexcept {
    if (LockFailure == 0) return static_cast<int>(syscall(SYS_flock, descriptor, operation));
    errno = LockFailure;
    return -1;
}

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
        std::error_code failure;
        const int answer = plain_user::Run([&] { return static_cast<int>(ClaimDirectory(dir.Path(name), failure)); });
        EXPECT_EQ(answer, static_cast<int>(claim)) << name;
    }
    close(firstCopy);
    for (const auto& [name, mode] : modes) chmod(name, 0755);  // else a user without privileges could not remove them
}

// Else two copies could share the directory without a word.
TEST(Machine, ADirectoryOnWhichTheSystemHasNoLockToGiveIsNotClaimedAndSaysWhy) {
    const TempDirectory dir;
    for (const std::errc reason : {std::errc::no_lock_available, std::errc::invalid_argument}) {
        LockFailure = static_cast<int>(reason);
        std::error_code failure;
        const DirectoryClaim claim = ClaimDirectory(dir.Path(), failure);
        LockFailure = 0;
        EXPECT_EQ(claim, DirectoryClaim::kUnlockable) << failure.message();
        EXPECT_EQ(failure, reason);
    }
}

}  // namespace
}  // namespace host
