#pragma once
// The whole content of a point file, read in one go: one system call per
// large block instead of a stream read per line, and the descriptor is
// closed before parsing starts. Only regular files are read, so a directory,
// a FIFO or a device gives an error instead of a hang.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kenvar::pointfiles {

class FileText {
 public:
  // Reads `path`; raises the file error of `routine` when it cannot.
  static FileText Read(const std::string& path, const std::string& routine);

  std::string_view Text() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
};

}  // namespace kenvar::pointfiles
