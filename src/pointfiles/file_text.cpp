#include "pointfiles/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "pointfiles/file_errors.h"

namespace kenvar::pointfiles {

namespace {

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

// Owns a descriptor so it is closed on every path.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

// The buffer kept between reads (empty while a read holds it).
FileText::Buffer& Spare() {
  static auto* spare = new FileText::Buffer();  // never destroyed: no exit-order trouble
  return *spare;
}

FileText::Buffer TakeBuffer(std::size_t bytes) {
  FileText::Buffer& spare = Spare();
  if (spare.data && spare.capacity >= bytes) return std::move(spare);
  return {std::unique_ptr<char, FileText::Release>(static_cast<char*>(std::malloc(bytes))), bytes};
}

}  // namespace

void FileText::Release::operator()(char* data) const {
  std::free(data);
}

FileText::~FileText() {
  Buffer& spare = Spare();
  if (buffer_.data && buffer_.capacity >= spare.capacity) spare = std::move(buffer_);
}

FileText FileText::Read(const std::string& path, const std::string& routine) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.Get() < 0) throw FileError(OpenErrorNumber(errno), routine);
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) throw FileError(kErrDeviceIO, routine);
  if (!S_ISREG(info.st_mode)) throw FileError(kErrPathFileAccess, routine);

  FileText text;
  std::size_t capacity = static_cast<std::size_t>(info.st_size);
  text.buffer_ = TakeBuffer(capacity + 1);
  if (!text.buffer_.data) throw FileError(kErrOutOfMemory, routine);
  // The size may change while we read: stop at end of file or a full buffer.
  while (text.size_ < capacity) {
    const ssize_t got =
        ::read(file.Get(), text.buffer_.data.get() + text.size_, capacity - text.size_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileError(kErrDeviceIO, routine);
    if (got == 0) break;
    text.size_ += static_cast<std::size_t>(got);
  }
  return text;
}

}  // namespace kenvar::pointfiles
