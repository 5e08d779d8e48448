#include "platform/locked_file_update.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/unique_fd.h"

namespace kenvar::platform {
namespace {

std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// The file a write must replace: the target of a symbolic link, else the path.
std::string ResolveTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  // A dangling link: write where it points.
  std::error_code error;
  const auto target = std::filesystem::read_symlink(path, error);
  if (error) return path;
  return (std::filesystem::path(path).parent_path() / target).string();
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

UniqueFd LockExclusive(const std::string& path, std::string& error) {
  const std::string lock_path = path + ".lock";
  UniqueFd fd(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
  if (!fd) fd = UniqueFd(::open(lock_path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    error = SystemError("cannot open the lock file", lock_path);
    return fd;
  }
  while (::flock(fd.get(), LOCK_EX) != 0) {
    if (errno != EINTR) {
      error = SystemError("cannot lock", lock_path);
      return UniqueFd();
    }
  }
  return fd;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

constexpr std::string_view kTempTemplate = "XXXXXX";  // mkstemp fills in these six

// ".name.kenvar-": hidden while incomplete, and distinct from names people give files.
std::string TempPrefix(const std::string& path) {
  const auto slash = path.rfind('/');
  return "." + (slash == std::string::npos ? path : path.substr(slash + 1)) + ".kenvar-";
}

// Temporary files only exist while their writer holds the lock, so any found
// under the lock were left by a writer that died: remove them.
void RemoveStaleTemporaries(const std::string& folder, const std::string& temp_prefix) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == temp_prefix.size() + kTempTemplate.size() &&
        name.compare(0, temp_prefix.size(), temp_prefix) == 0) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

// Writes `text` to a fresh temporary file beside `path` and renames it over `path`.
bool ReplaceFile(const std::string& path, const std::string& text, mode_t mode,
                 std::string& error) {
  const std::string folder = FolderOf(path);
  std::string temp = folder + "/" + TempPrefix(path) + std::string(kTempTemplate);
  UniqueFd fd(::mkstemp(temp.data()));
  if (!fd) {
    error = SystemError("cannot create a temporary file in", folder);
    return false;
  }
  const bool written = WriteAll(fd.get(), text) && ::fchmod(fd.get(), mode) == 0 &&
                       ::fsync(fd.get()) == 0 && fd.Close();
  if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
    error = SystemError("cannot write", path);
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  if (UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir) {
    ::fsync(dir.get());
  }
  return true;
}

bool InGroup(gid_t group) {
  if (group == ::getegid()) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// Whether the file's mode bits deny us writing it. Neither the rename (it
// needs only the folder) nor open or access() (root may write anything)
// would refuse, so the bits decide; for root a file nobody may write is
// read-only too, like the legacy read-only attribute.
bool ReadOnlyByMode(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;  // a new file
  const uid_t user = ::geteuid();
  mode_t write_bits = S_IWOTH;
  if (user == 0) {
    write_bits = S_IWUSR | S_IWGRP | S_IWOTH;
  } else if (info.st_uid == user) {
    write_bits = S_IWUSR;
  } else if (InGroup(info.st_gid)) {
    write_bits = S_IWGRP;
  }
  return (info.st_mode & write_bits) == 0;
}

mode_t ModeFor(const std::string& path, mode_t new_file_mode) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  return new_file_mode;
}

}  // namespace

FileUpdateResult UpdateFileLocked(const std::string& path, const FileChanger& change,
                                  const FileUpdateOptions& options) {
  FileUpdateResult result;
  const std::string target = ResolveTarget(path);
  if (options.create_folder) {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (!folder.empty() && std::filesystem::create_directories(folder, ignored)) {
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
    }
  }
  UniqueFd lock = LockExclusive(target, result.error);
  if (!lock) return result;
  if (ReadOnlyByMode(target)) {
    result.error = "cannot write " + target + ": the file is read-only";
    return result;
  }
  RemoveStaleTemporaries(FolderOf(target), TempPrefix(target));
  const FileSnapshot current = ReadFileSnapshot(target);
  if (!current.error.empty()) {
    result.error = "cannot read " + target + ": " + current.error;
    return result;
  }
  FileChange wanted = change(current);
  switch (wanted.kind) {
    case FileChange::Kind::kRefuse:
      result.error = std::move(wanted.text);
      return result;
    case FileChange::Kind::kKeep:
      result.ok = true;
      result.identity = current.identity;
      return result;
    case FileChange::Kind::kWrite:
      break;
  }
  if (!ReplaceFile(target, wanted.text, ModeFor(target, options.new_file_mode), result.error)) {
    return result;
  }
  result.ok = true;
  result.written = true;
  result.identity = IdentifyFile(target);
  return result;
}

std::string ReplaceFileAtomically(const std::string& path, const std::string& text,
                                  mode_t new_file_mode) {
  const std::string target = ResolveTarget(path);
  std::string error;
  ReplaceFile(target, text, ModeFor(target, new_file_mode), error);
  return error;
}

}  // namespace kenvar::platform
