/*
 * Each helper ties a change to its object's lifetime: the constructor or a call makes the change
 * and the destructor undoes it. Copying is deleted so each change is undone exactly once.
 * TempFolder makes a unique folder with mkdtemp and removes it with all its contents.
 * ScopedEnvironment records each variable's old value before changing it, and CapturedDiagnostics
 * swaps in its own sink and puts the previous one back.
 */
#pragma once
// Helpers shared by the platform tests: a private temporary folder, scoped
// environment variables and captured diagnostics.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/diagnostics.h"

namespace kenvar::platform::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kenvar_test_XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so it is given the string's own
    // writable buffer.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps removal failures from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  // The temporary stream is flushed and closed at the end of the statement, so the text is on disk
  // when the call returns.
  std::ofstream(path, std::ios::binary) << text;
}

// Sets environment variables for one test and restores them after it.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  void Set(const char* name, const char* value) {
    const char* old = ::getenv(name);
    // An unset variable is saved as no value, so restoring unsets it instead of setting it to an
    // empty string.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    // Restoring in reverse order means a variable set twice ends with the value it had before the
    // first Set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Collects diagnostics while alive.
class CapturedDiagnostics {
 public:
  CapturedDiagnostics() {
    // The installed sink refers to this object, so captured messages land in messages_ only while
    // it lives; the destructor body reinstates the previous sink before the members are destroyed.
    previous_ =
        SetDiagnosticSink([this](const std::string& message) { messages_.push_back(message); });
  }
  ~CapturedDiagnostics() { SetDiagnosticSink(std::move(previous_)); }
  CapturedDiagnostics(const CapturedDiagnostics&) = delete;
  CapturedDiagnostics& operator=(const CapturedDiagnostics&) = delete;

  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
  DiagnosticSink previous_;
};

}  // namespace kenvar::platform::testing
