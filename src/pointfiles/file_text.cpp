/*
 * Reads a whole regular file into one heap buffer and maps open and read failures to numbered file
 * errors. One spare buffer lives in a never-destroyed static. Read takes it when it is large
 * enough, and the destructor gives its own buffer back when it is at least as large as the spare's
 * recorded capacity. A read that starts while another holds the spare finds no data there and
 * allocates its own buffer.
 */
#include "pointfiles/file_text.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/regular_file.h"
#include "pointfiles/file_errors.h"

namespace kenvar::pointfiles {

namespace {

// Any errno not listed here becomes the generic path/file access error 75.
long OpenErrorNumber(int error) {
  switch (error) {
    case ENOENT:
      return kErrFileNotFound;
    case ENOTDIR:
      return kErrPathNotFound;
    case EACCES:
    case EPERM:
      return kErrPermissionDenied;
    default:
      return kErrPathFileAccess;
  }
}

// The buffer kept between reads (empty while a read holds it).
FileText::Buffer& Spare() {
  static auto* spare = new FileText::Buffer();  // never destroyed: no exit-order trouble
  return *spare;
}

FileText::Buffer TakeBuffer(std::size_t bytes) {
  FileText::Buffer& spare = Spare();
  // The spare is handed over whole even when its capacity exceeds bytes; Read still stops at the
  // file size, not at the buffer's capacity.
  if (spare.data && spare.capacity >= bytes) return std::move(spare);
  // malloc may return null here, and Read turns that into the out-of-memory error.
  return {std::unique_ptr<char, FileText::Release>(static_cast<char*>(std::malloc(bytes))), bytes};
}

}  // namespace

void FileText::Release::operator()(char* data) const {
  std::free(data);
}

FileText::~FileText() {
  Buffer& spare = Spare();
  // After the spare has been taken, its capacity field keeps the old value. So a buffer smaller
  // than that is freed instead of replacing the larger one.
  if (buffer_.data && buffer_.capacity >= spare.capacity) spare = std::move(buffer_);
}

FileText FileText::Read(const std::string& path, const std::string& routine) {
  const platform::OpenedFile file = platform::OpenRegularFile(path);
  if (file.error == platform::kNotARegularFile) throw FileError(kErrPathFileAccess, routine);
  if (file.error != 0) throw FileError(OpenErrorNumber(file.error), routine);

  FileText text;
  std::size_t capacity = file.size;
  // The extra byte means an empty file still asks malloc for a non-zero size, so a zero-byte file
  // is not taken for a failed allocation.
  text.buffer_ = TakeBuffer(capacity + 1);
  if (!text.buffer_.data) throw FileError(kErrOutOfMemory, routine);
  // The size may change while we read: stop at end of file or a full buffer.
  while (text.size_ < capacity) {
    const ssize_t got =
        ::read(file.fd.get(), text.buffer_.data.get() + text.size_, capacity - text.size_);
    // A read interrupted by a signal is retried without counting it as an I/O error.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileError(kErrDeviceIO, routine);
    if (got == 0) break;
    text.size_ += static_cast<std::size_t>(got);
  }
  return text;
}

}  // namespace kenvar::pointfiles
