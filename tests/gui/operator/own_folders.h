#pragma once
// A folder of a test's own, with the host's settings, temporary files (a
// scan's data) and results database inside it for as long as it lives, so
// tests that run at the same time never share them. The environment is put
// back when it goes.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace kenvar::testing {

class OwnFolders {
 public:
  OwnFolders() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kenvar-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    for (const auto& [name, sub] : kVariables) {
      if (const char* value = std::getenv(name)) saved_[name] = value;
      ::setenv(name, (folder_ / sub).c_str(), 1);
    }
  }
  ~OwnFolders() {
    for (const auto& [name, sub] : kVariables) {
      if (const auto it = saved_.find(name); it != saved_.end()) {
        ::setenv(name, it->second.c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  OwnFolders(const OwnFolders&) = delete;
  OwnFolders& operator=(const OwnFolders&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  static constexpr std::pair<const char*, const char*> kVariables[] = {
      {"KENVAR_REGISTRY", "registry.ini"},
      {"XDG_RUNTIME_DIR", "run"},
      {"XDG_CACHE_HOME", "cache"},
      {"XDG_DATA_HOME", "data"}};

  std::filesystem::path folder_;
  std::map<std::string, std::string> saved_;
};

}  // namespace kenvar::testing
