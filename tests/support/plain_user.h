#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

// A user whom the system holds to the permissions of files and directories, which root passes by. Tests that run as
// root stand in for one with the user nobody, in a child process, since a process cannot take back the privileges
// that it gives up.
namespace plain_user {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

inline bool IsRoot() { return geteuid() == 0; }

// What `work` answers, done as that user.
inline int Run(const std::function<int()>& work) {
    if (!IsRoot()) return work();
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = setgroups(0, nullptr) == 0 && setgid(kNoGroup) == 0 && setuid(kNobody) == 0;
        std::_Exit(dropped ? work() : 127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes `path` and all that is in it the user's own, so that only the permissions that a test sets stand in its way.
inline void Own(const std::filesystem::path& path) {
    if (!IsRoot()) return;
    if (lchown(path.c_str(), kNobody, kNoGroup) != 0) std::abort();
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path))) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator{path}) {
        if (lchown(entry.path().c_str(), kNobody, kNoGroup) != 0) std::abort();
    }
}

}  // namespace plain_user
