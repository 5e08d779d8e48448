// Several processes writing the same settings file and initialisation file at
// once lose nothing, and a writer killed at any moment leaves a whole file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/ini_document.h"
#include "platform/ini_file.h"
#include "platform/settings_store.h"
#include "platform_test_support.h"

namespace kenvar::platform {
namespace {

using testing::ReadText;
using testing::TempFolder;

constexpr int kWriters = 3;
constexpr int kWritesEach = 25;

std::string NameOf(int writer, int n) {
  return "w" + std::to_string(writer) + "_" + std::to_string(n);
}

constexpr unsigned kChildSecondsAtMost = 60;  // a stuck child dies instead of hanging the suite

// Forks a child that waits until the parent closes the write end of `start`,
// runs `work` and exits with its result.
template <typename Work>
pid_t ForkWriter(const int (&start)[2], Work work) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::alarm(kChildSecondsAtMost);
  ::close(start[1]);
  char byte;
  while (::read(start[0], &byte, 1) < 0) {
  }
  ::_exit(work() ? 0 : 1);
}

TEST(ConcurrentWritersTest, NoWriteIsLostWhenProcessesWriteAtOnce) {
  TempFolder folder;
  const std::string registry = folder.File("registry.ini");
  const std::string ini = folder.File("part.ini");
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> writers;
  writers.reserve(kWriters);
  for (int writer = 0; writer < kWriters; ++writer) {
    writers.push_back(ForkWriter(start, [&, writer] {
      SettingsStore store(registry);
      bool ok = true;
      for (int n = 0; n < kWritesEach; ++n) {
        ok = store.SetValue("Writers\\W" + std::to_string(n % 2), NameOf(writer, n), "v").ok && ok;
        ok = WriteIniValue(ini, "Section" + std::to_string(n % 3), NameOf(writer, n), "v") != 0 &&
             ok;
      }
      return ok;
    }));
  }
  ::close(start[1]);  // all writers start together
  for (const pid_t pid : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ::close(start[0]);

  SettingsStore store(registry);
  for (int writer = 0; writer < kWriters; ++writer) {
    for (int n = 0; n < kWritesEach; ++n) {
      EXPECT_EQ(store.Value("Writers\\W" + std::to_string(n % 2), NameOf(writer, n)), "v");
      EXPECT_EQ(ReadIniValue(ini, "Section" + std::to_string(n % 3), NameOf(writer, n)), "v");
    }
  }
}

TEST(ConcurrentWritersTest, AKilledWriterLeavesTheOldOrTheNewFileNeverPartOfOne) {
  TempFolder folder;
  const std::string registry = folder.File("registry.ini");
  const std::string padding(20000, 'p');  // large enough that a write takes several steps
  for (int delay_ms : {1, 3, 7, 15}) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::alarm(kChildSecondsAtMost);
      SettingsStore store(registry);
      for (int n = 0;; ++n) {
        // Killed in the middle of a write: what each one says does not matter.
        (void)store.SetValue("Crash", "Counter", std::to_string(n));
        (void)store.SetValue("Crash", "Padding", padding + std::to_string(n));
        if (n == 0) (void)!::write(ready[1], "r", 1);
      }
    }
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    const IniDocument document = IniDocument::Parse(ReadText(registry), IniDialect::kSettings);
    EXPECT_TRUE(document.Problems().empty()) << "after " << delay_ms << " ms";
    const IniEntry* padded = document.FindEntry("Crash", "Padding");
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(padded->value.substr(0, padding.size()), padding);
    // The lock died with the writer: the next write goes through.
    EXPECT_TRUE(SettingsStore(registry).SetValue("Crash", "After", "ok").ok);
  }
  // A temporary file a killed writer left behind is removed by the next write.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"registry.ini", "registry.ini.lock"}));
}

}  // namespace
}  // namespace kenvar::platform
