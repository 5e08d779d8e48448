#pragma once
// A private PostgreSQL server for the tests: initdb in a temporary folder,
// listening only on a Unix socket in that folder, stopped and removed when
// the test program ends. PostgreSQL refuses to run as root, so under root
// (as CI runs) the server's programs run as the user "nobody", who then
// owns the folder. Tests skip, saying why, only when the server's programs
// (the postgresql package, /usr/lib/postgresql/<version>/bin) are missing.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/connection.h"

namespace kenvar::testing {

class PostgresServer {
 public:
  // The newest installed version's bin folder; "" when there is none.
  static std::filesystem::path BinFolder() {
    std::error_code error;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
      if (std::filesystem::exists(entry.path() / "bin" / "initdb") &&
          std::filesystem::exists(entry.path() / "bin" / "pg_ctl")) {
        found.push_back(entry.path() / "bin");
      }
    }
    if (found.empty()) return {};
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
      return std::stoi(a.parent_path().filename().string()) <
             std::stoi(b.parent_path().filename().string());
    });
    return found.back();
  }

  // The one server of this test program, started on first use and stopped
  // when the program ends; nullptr (and `why`) when it cannot run here.
  static PostgresServer* Shared(std::string& why) {
    static std::unique_ptr<PostgresServer> server;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
      tried = true;
      server = Start(failure);
    }
    why = failure;
    return server.get();
  }

  ~PostgresServer() {
    Stop();
    std::filesystem::remove_all(folder_);
  }

  // A URI of a new, empty database of this server.
  std::string NewDatabase() {
    const std::string name = "kenvar_test_" + std::to_string(++databases_);
    store::Connect(Uri("postgres"))->Run("CREATE DATABASE " + name);
    return Uri(name);
  }

  std::string Uri(const std::string& database) const {
    return "postgresql:///" + database + "?host=" + folder_.string() + "&user=kenvar";
  }

  // The server stopped at once (as a crash or a pulled cable would) and started again.
  bool Stop() { return Ctl({"stop", "-m", "immediate"}); }
  bool Restart() { return Ctl({"start", "-o", Options()}); }

 private:
  PostgresServer(std::filesystem::path bin, std::filesystem::path folder)
      : bin_(std::move(bin)), folder_(std::move(folder)) {}

  static std::unique_ptr<PostgresServer> Start(std::string& why) {
    const auto bin = BinFolder();
    if (bin.empty()) {
      why =
          "no PostgreSQL server programs under /usr/lib/postgresql/*/bin (the postgresql "
          "package; scripts/install-deps installs it)";
      return nullptr;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "kenvar-pg-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      why = "cannot make a temporary folder for the server";
      return nullptr;
    }
    std::unique_ptr<PostgresServer> server(new PostgresServer(bin, pattern));
    if (!server->GiveFolderToServerUser() ||
        !server->Run(bin / "initdb", {"-D", server->Data(), "-U", "kenvar", "-A", "trust", "-E",
                                      "UTF8", "--locale=C", "--no-sync"}) ||
        !server->Restart()) {
      why = "the private PostgreSQL server did not start; its log: " + server->Log();
      return nullptr;
    }
    return server;
  }

  std::string Data() const { return (folder_ / "data").string(); }
  std::string Log() const { return (folder_ / "server.log").string(); }
  std::string Options() const {
    return "-k " + folder_.string() + " -c listen_addresses= -c fsync=off";
  }

  bool Ctl(std::vector<std::string> args) {
    args.insert(args.end(), {"-D", Data(), "-l", Log(), "-w", "-s"});
    return Run(bin_ / "pg_ctl", args);
  }

  // Root runs the server as "nobody", who must own the folder.
  bool GiveFolderToServerUser() {
    if (::geteuid() != 0) return true;
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) return false;
    uid_ = nobody->pw_uid;
    gid_ = nobody->pw_gid;
    return ::chown(folder_.c_str(), uid_, gid_) == 0;
  }

  bool Run(const std::filesystem::path& program, const std::vector<std::string>& args) const {
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
      std::vector<char*> pointers;
      for (auto& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
      pointers.push_back(nullptr);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
      if (::geteuid() == 0 &&
          (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0)) {
        ::_exit(127);
      }
      ::execv(pointers[0], pointers.data());
      ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
      if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::filesystem::path bin_;
  std::filesystem::path folder_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  int databases_ = 0;
};

}  // namespace kenvar::testing
