// Runs a test body in a child process that file modes bind, as they bind a player's game.
#pragma once

#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qbtest {

// The body runs in a forked child. When the tests run as root, whom no file mode
// stops, the child first hands the folder to the user "nobody" and becomes it.
// The body's test failures are reported by the child (its output) and in the
// exit code; afterwards the folder is made the parent's and writable again, so
// it can be removed. Answers whether the child passed.
template <class Body> bool passesUnprivileged(const std::filesystem::path& folder, Body body)
{
    constexpr uid_t kNobody = 65534;
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0) {
            std::error_code error;
            ::lchown(folder.c_str(), kNobody, kNobody);
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
                ::lchown(entry.path().c_str(), kNobody, kNobody);
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(3);
            ::prctl(PR_SET_DUMPABLE, 1);
        }
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::error_code error;
    const uid_t me = ::geteuid();
    auto restore = [me](const std::filesystem::path& path) {
        struct stat info { };
        if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode))
            return;
        if (me == 0)
            ::lchown(path.c_str(), 0, 0);
        ::chmod(path.c_str(), S_ISDIR(info.st_mode) ? 0700 : 0600);
    };
    restore(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        restore(entry.path());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace qbtest
