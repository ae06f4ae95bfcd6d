#include "host/system/machine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "host/system/environment.h"

namespace host {
namespace {

bool IsSwitchedOn(const char* variable) { return Environment(variable) == "1"; }

}  // namespace

DirectoryClaim ClaimDirectory(const std::string& directory, std::error_code& failure) {
    // Locking the directory itself leaves no file behind, and the lock goes with the process however that ends. Only
    // a directory that may be read can be opened for it.
    static int claim = -1;
    if (claim >= 0) close(claim);
    claim = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (claim < 0) {
        failure = {errno, std::system_category()};
        return errno == ENOENT || errno == ENOTDIR ? DirectoryClaim::kMissing : DirectoryClaim::kUnreadable;
    }
    if (flock(claim, LOCK_EX | LOCK_NB) == 0) return DirectoryClaim::kClaimed;
    failure = {errno, std::system_category()};
    return errno == EWOULDBLOCK ? DirectoryClaim::kInUse : DirectoryClaim::kUnlockable;
}

bool IsCtrlHeldAtStartUp() { return IsSwitchedOn("SKORV_CTRL"); }

bool StaysInWindow() { return IsSwitchedOn("SKORV_WINDOW"); }

}  // namespace host
