#pragma once
// Reading only regular files. Opening a FIFO for reading waits for a writer
// and reading a device may never end, so every reader of a file a user names
// opens it here: a folder, a FIFO, a socket or a device is refused at once.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/unique_fd.h"

namespace kenvar::platform {

// OpenedFile::error when the path names something other than a regular file.
inline constexpr int kNotARegularFile = -1;

struct OpenedFile {
  UniqueFd fd;
  std::size_t size = 0;
  int error = 0;  // 0, the errno of the failed call, or kNotARegularFile
};

// `path` opened for reading when it names a regular file (after links).
OpenedFile OpenRegularFile(const std::string& path);

// Why a file could not be opened, for a message: "no such file",
// "is not a regular file", the system's text.
std::string OpenErrorText(int error);

// The whole text of a regular file; nothing and `why` set when it cannot be
// read.
std::optional<std::string> ReadRegularFile(const std::string& path, std::string& why);

}  // namespace kenvar::platform
