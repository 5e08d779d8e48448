/*
 * Reads a whole file together with the device, inode, size and modification time of the version
 * read. The identity comes from fstat on the open descriptor, so it describes the bytes read
 * rather than whatever the path names later.
 */
#include "platform/file_snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/unique_fd.h"

namespace kenvar::platform {
namespace {

FileIdentity IdentityOf(const struct stat& info) {
  FileIdentity identity;
  identity.exists = true;
  identity.device = info.st_dev;
  identity.inode = info.st_ino;
  identity.size = info.st_size;
  identity.modified = info.st_mtim;
  return identity;
}

}  // namespace

FileIdentity IdentifyFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return IdentityOf(info);
}

FileSnapshot ReadFileSnapshot(const std::string& path) {
  FileSnapshot snapshot;
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    // A missing file or missing folder in the path is not an error: the snapshot stays empty with
    // exists false.
    if (errno != ENOENT && errno != ENOTDIR) snapshot.error = std::strerror(errno);
    return snapshot;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
    snapshot.error = S_ISDIR(info.st_mode) ? "is a directory" : std::strerror(errno);
    return snapshot;
  }
  snapshot.identity = IdentityOf(info);
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      snapshot.error = std::strerror(errno);
      // A failed read discards the partial text, but the identity stays set.
      snapshot.text.clear();
      break;
    }
    snapshot.text.append(buffer, static_cast<std::size_t>(got));
  }
  return snapshot;
}

}  // namespace kenvar::platform
