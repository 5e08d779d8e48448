#pragma once
// Runs a built program (kenvar, kenvar-gui) the way an operator or a script
// would, in a fresh folder of its own, and keeps its exit status and output.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kenvar::testing {

struct KenvarRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `text` as one word for the shell, whatever quotes it holds.
inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs `program` with `args` (already quoted for the shell) in `folder`,
// with its own settings store, host temporary folder and data folder (the
// results database) there: the host's temporary files (a scan's data) are
// never shared with a run of another test.
inline KenvarRun RunProgram(const std::string& program, const std::filesystem::path& folder,
                            const std::string& args) {
  const std::string command =
      "KENVAR_REGISTRY='" + (folder / "registry.ini").string() + "' XDG_RUNTIME_DIR='" +
      (folder / "run").string() + "' XDG_CACHE_HOME='" + (folder / "cache").string() +
      "' XDG_DATA_HOME='" + (folder / "data").string() + "' '" + program + "' " + args + " >'" +
      (folder / "out").string() + "' 2>'" + (folder / "err").string() + "' </dev/null";
  KenvarRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = Slurp(folder / "out");
  run.err = Slurp(folder / "err");
  return run;
}

// A fresh folder of the test's own, removed after it.
class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kenvar-cmd-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

#ifdef KENVAR_BINARY
// Runs the kenvar program (see RunProgram).
inline KenvarRun RunKenvar(const std::filesystem::path& folder, const std::string& args) {
  return RunProgram(KENVAR_BINARY, folder, args);
}

class KenvarCommandTest : public ProgramFolderTest {
 protected:
  std::string Write(const std::string& name, const std::string& content) const {
    std::ofstream(folder_ / name, std::ios::binary) << content;
    return (folder_ / name).string();
  }

  KenvarRun Kenvar(const std::string& args) const { return RunKenvar(folder_, args); }
};
#endif

}  // namespace kenvar::testing
