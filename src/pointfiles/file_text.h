#pragma once
// The whole content of a point file, read in one go: one system call per
// large block instead of a stream read per line, and the descriptor is
// closed before parsing starts. Only regular files are read, so a directory,
// a FIFO or a device gives an error instead of a hang. The buffer of the last
// read is kept for the next one (fresh pages cost as much to touch as the
// parse); a read nested inside another (from an event) gets its own.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kenvar::pointfiles {

class FileText {
 public:
  // Reads `path`; raises the file error of `routine` when it cannot.
  static FileText Read(const std::string& path, const std::string& routine);

  FileText(FileText&&) noexcept = default;
  FileText& operator=(FileText&&) = delete;
  ~FileText();

  std::string_view Text() const { return {buffer_.data.get(), size_}; }

  struct Release {
    void operator()(char* data) const;
  };
  struct Buffer {
    std::unique_ptr<char, Release> data;
    std::size_t capacity = 0;
  };

 private:
  FileText() = default;

  Buffer buffer_;
  std::size_t size_ = 0;
};

}  // namespace kenvar::pointfiles
