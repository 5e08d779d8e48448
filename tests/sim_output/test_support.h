#pragma once
// Shared helpers of the sim_output tests: a private scratch folder and file
// contents as bytes.

#include <filesystem>
#include <string>

namespace kenvar::sim::test {

// A fresh folder under the system temporary directory, removed with the object.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::filesystem::path DataPath(const std::string& name);

}  // namespace kenvar::sim::test
