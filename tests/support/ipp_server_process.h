#pragma once
// `kenvar ipp-server` started by a test with its standard output on a pipe,
// stopped by the test (SIGTERM) at the latest when this goes; and the same
// on a free loopback port.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kenvar::testing {

#ifdef KENVAR_BINARY
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> args) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    args.insert(args.begin(), {KENVAR_BINARY, "ipp-server"});
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, KENVAR_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~ServerProcess() {
    if (pid_ > 0) Stop();
    if (out_ >= 0) ::close(out_);
  }

  // The first line the program writes.
  std::string FirstLine() {
    std::string line;
    char c = 0;
    pollfd fd{out_, POLLIN, 0};
    while (::poll(&fd, 1, 10'000) > 0 && ::read(out_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

  // SIGTERM; the exit status.
  int Stop() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

// The server on a free loopback port of its choosing, with `args` after
// "--port 0"; its port and address.
struct LoopbackServer {
  explicit LoopbackServer(std::vector<std::string> args)
      : process([&] {
          args.insert(args.begin(), {"--port", "0"});
          return args;
        }()),
        port(std::atoi(process.FirstLine().c_str())) {}
  std::string Url() const { return "ipp://127.0.0.1:" + std::to_string(port); }

  ServerProcess process;
  int port;
};

#endif

}  // namespace kenvar::testing
