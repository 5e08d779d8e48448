/*
 * File-path helpers for POSIX systems with "/" as the separator. Joining and parent lookup work on
 * text alone. FileExists checks the path with stat and falls back to glob when the path has
 * wildcards. The home folder comes from $HOME or the password database. The program folder is
 * cached behind a mutex: ProgramDirectory fills it from /proc/self/exe on first use unless
 * SetProgramDirectory stored a value first, and every later call returns the cached text.
 */
#include "platform/paths.h"

#include <glob.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "platform/text_util.h"

namespace kenvar::platform {
namespace {

// A function-local static, built on first use and shared by ProgramDirectory and
// SetProgramDirectory.
struct ProgramDirectoryState {
  std::mutex mutex;
  std::optional<std::string> directory;
};

ProgramDirectoryState& ProgramState() {
  static ProgramDirectoryState state;
  return state;
}

std::string ExecutableDirectory() {
  char buffer[PATH_MAX];
  // readlink writes no NUL, so the returned length bounds the text; on failure the folder is ".".
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return ".";
  std::string directory =
      ParentDirectory(std::string_view(buffer, static_cast<std::size_t>(length)));
  // "/opt/kenvar/" becomes "/opt/kenvar", while "/" keeps its only character.
  if (directory.size() > 1) directory.pop_back();
  return directory;
}

// Removes one leading "./" or "../" step from `name`; false when there is none.
bool ResolveLeadingStep(std::string& directory, std::string_view& name) {
  std::size_t step = 0;
  // "./x" and ".//x" give "x"; "../x" also moves the directory to its parent. The parent of "/" is
  // "/", and the parent of a relative "a" is "", which JoinPath then treats as no folder.
  if (name == "." || name.substr(0, 2) == "./") {
    step = 1;
  } else if (name == ".." || name.substr(0, 3) == "../") {
    step = 2;
    directory = ParentDirectory(directory);
  } else {
    return false;
  }
  name.remove_prefix(step);
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  return true;
}

// Escapes the characters glob would treat specially besides "*" and "?".
std::string AsWildcardPattern(const std::string& path) {
  std::string pattern;
  for (char c : path) {
    // glob treats "\" as an escape, so escaping "[" and "]" makes them literal and lets "a[1].csv"
    // match itself.
    if (c == '[' || c == ']' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern;
}

// After following links: a folder, a device or a dangling link is no file.
bool IsRegularFile(const char* path) {
  // stat follows links, so a link counts when its target is a regular file.
  struct stat info {};
  return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void EnsureTrailingBackslash(std::string& path) {
  // Only trailing spaces and tabs are removed: "/a " becomes "/a/" and "  " becomes "".
  const auto end = path.find_last_not_of(" \t");
  path.resize(end == std::string::npos ? 0 : end + 1);
  if (!path.empty() && path.back() != '/') path += '/';
}

std::string ParentDirectory(std::string_view path) {
  // "/a/b/" skips the trailing "/", finds the "/" before "b" and gives "/a/"; "///" gives "/"; ""
  // and "name" give "".
  auto end = path.find_last_not_of('/');
  if (end == std::string_view::npos) return path.empty() ? "" : "/";
  const auto slash = path.rfind('/', end);
  if (slash == std::string_view::npos) return "";
  return std::string(path.substr(0, slash + 1));
}

std::string JoinPath(std::string_view directory_text, std::string_view name_text) {
  std::string_view name = TrimBlanks(name_text);
  std::string directory(TrimBlanks(directory_text));
  if (directory.empty() || (!name.empty() && name.front() == '/')) return std::string(name);
  // Steps repeat: "/a/b" joined with "../../c" gives "/c".
  while (ResolveLeadingStep(directory, name)) {
  }
  EnsureTrailingBackslash(directory);
  return directory + std::string(name);
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  // The literal name is tried first, so a file actually named with "*" is found without globbing.
  if (IsRegularFile(path.c_str())) return true;
  if (path.find_first_of("*?") == std::string::npos) return false;
  glob_t matches{};
  bool found = false;
  if (::glob(AsWildcardPattern(path).c_str(), GLOB_NOSORT, nullptr, &matches) == 0) {
    for (std::size_t i = 0; i < matches.gl_pathc && !found; ++i) {
      found = IsRegularFile(matches.gl_pathv[i]);
    }
  }
  ::globfree(&matches);
  return found;
}

std::string UserHomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  const passwd* entry = ::getpwuid(::geteuid());
  return (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') ? entry->pw_dir
                                                                                   : "";
}

// First caller fills the cache; the lock keeps concurrent first calls from racing.
std::string ProgramDirectory() {
  ProgramDirectoryState& state = ProgramState();
  std::lock_guard lock(state.mutex);
  if (!state.directory) state.directory = ExecutableDirectory();
  return *state.directory;
}

void SetProgramDirectory(std::string directory) {
  ProgramDirectoryState& state = ProgramState();
  std::lock_guard lock(state.mutex);
  state.directory = std::move(directory);
}

}  // namespace kenvar::platform
