#pragma once
// Runs a check as an ordinary user. Root ignores folder permissions, so a
// test of a read-only folder runs its check in a child process that gives up
// root first; anyone else runs it in place.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace kenvar::testing {

// The user and group "nobody".
inline constexpr uid_t kNobodyUser = 65534;
inline constexpr gid_t kNobodyGroup = 65534;

inline void RunUnprivileged(const std::function<void()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool dropped = ::setgid(kNobodyGroup) == 0 && ::setuid(kNobodyUser) == 0;
    if (!dropped) std::_Exit(2);
    check();
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot drop root privileges here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the check failed in the unprivileged child";
}

}  // namespace kenvar::testing
