#pragma once
// Test helper: makes the process-wide strings ready in English, searched in
// the given folders, and puts everything back when it goes out of scope.

#include <functional>
#include <string>
#include <vector>

#include "i18n/string_resources.h"
#include "platform/diagnostics.h"

namespace kenvar::i18n {

class ScopedStrings {
 public:
  explicit ScopedStrings(SearchFoldersProvider folders) {
    SetStringSearchFolders(std::move(folders));
    previous_sink_ = platform::SetDiagnosticSink(
        [this](const std::string& message) { problems_.push_back(message); });
    ResetStrings();
    long english = 1033;
    SelectLanguage(english);
  }
  explicit ScopedStrings(SearchFolders folders)
      : ScopedStrings(SearchFoldersProvider([folders] { return folders; })) {}
  ~ScopedStrings() {
    ReleaseStrings();
    SetStringSearchFolders({});
    platform::SetDiagnosticSink(std::move(previous_sink_));
  }
  ScopedStrings(const ScopedStrings&) = delete;
  ScopedStrings& operator=(const ScopedStrings&) = delete;

  // The diagnostics reported meanwhile (malformed table lines).
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  std::vector<std::string> problems_;
  platform::DiagnosticSink previous_sink_;
};

}  // namespace kenvar::i18n
