/*
 * Starts a program with its standard output opened on /dev/null, waits for it with wait4, and
 * fills a ProgramRun from the steady clock and the child's resource usage. KenvarBinary picks
 * which program path the benchmarks pass in.
 */
#include "program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace kenvar::bench {
namespace {

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

}  // namespace

std::string KenvarBinary() {
  const char* chosen = std::getenv("KENVAR_BINARY");
  // An empty KENVAR_BINARY counts as unset and gives the built-in path.
  return chosen != nullptr && *chosen != '\0' ? chosen : KENVAR_BINARY;
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  // argv points into the strings of words, so words must live until posix_spawn returns.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ProgramRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // When spawning fails, every timing stays 0 and exit_status stays -1.
  if (error != 0) return run;
  int status = 0;
  rusage usage{};
  // Retried on EINTR so that a signal does not lose the child's status and usage; any other
  // failure returns the run unfilled.
  while (::wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) return run;
  }
  run.wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpu_seconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  // ru_maxrss is taken as kilobytes.
  run.peak_rss_bytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
  // A child killed by a signal keeps exit_status -1.
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  return run;
}

}  // namespace kenvar::bench
