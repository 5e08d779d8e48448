#pragma once
// A file written as a whole or not at all: the bytes go to a temporary file
// (mkstemp) in the target's folder, which replaces the target by rename only
// when everything was written and synced. Until Commit, the old file is
// untouched; a writer that fails or is abandoned leaves no temporary behind.

#include <filesystem>
#include <string>
#include <string_view>

namespace kenvar::sim::output {

class AtomicFile {
 public:
  // `routine` names the writer in the errors raised (kenvar::Error).
  AtomicFile(std::filesystem::path target, std::string routine);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Writers format straight into this buffer and call FlushIfFull per record.
  std::string& Buffer() { return buffer_; }
  void Append(std::string_view bytes) { buffer_.append(bytes); }
  void FlushIfFull() {
    if (buffer_.size() >= kFlushSize) Flush();
  }
  void Commit();

  [[noreturn]] void Fail(std::string_view what) const;

 private:
  static constexpr size_t kFlushSize = size_t{1} << 20;
  void Flush();
  [[noreturn]] void FailErrno(std::string_view what, int error) const;

  std::filesystem::path target_;
  std::string routine_;
  std::string temp_path_;
  std::string buffer_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace kenvar::sim::output
