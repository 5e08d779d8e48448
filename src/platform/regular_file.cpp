/*
 * Opens a path read-only and without blocking, then uses fstat to refuse anything that is not a
 * regular file, handing back the open descriptor with its size or an error code. ReadRegularFile
 * builds on that open: it turns an error code into text with OpenErrorText, or reads 16 KiB chunks
 * until end of file, retrying reads that a signal interrupts.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kenvar::platform {

OpenedFile OpenRegularFile(const std::string& path) {
  OpenedFile opened;
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  opened.fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat info {};
  if (!opened.fd || ::fstat(opened.fd.get(), &info) != 0) {
    // errno comes from whichever of open or fstat failed; a failed open leaves the descriptor
    // negative.
    opened.error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    opened.error = kNotARegularFile;
  } else {
    // The size is only a reserve hint: the read loop still runs to end of file, so a file that
    // grows or shrinks meanwhile is read whole.
    opened.size = static_cast<std::size_t>(info.st_size);
    return opened;
  }
  // The descriptor of a refused or failed path is closed here, so a caller never holds one
  // alongside an error.
  opened.fd.Reset();
  return opened;
}

std::string OpenErrorText(int error) {
  if (error == kNotARegularFile) return "is not a regular file";
  if (error == ENOENT) return "no such file";
  return std::strerror(error);
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::string& why) {
  const OpenedFile opened = OpenRegularFile(path);
  if (opened.error != 0) {
    why = OpenErrorText(opened.error);
    return std::nullopt;
  }
  std::string text;
  text.reserve(opened.size);
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(opened.fd.get(), buffer, sizeof buffer);
    if (got == 0) return text;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = std::strerror(errno);
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace kenvar::platform
