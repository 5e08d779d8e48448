#pragma once
// Test helper: makes the process-wide strings ready in English, searched in
// the given folders, and puts everything back when it goes out of scope.

#include <functional>
#include <string>
#include <vector>

#include "i18n/string_resources.h"

namespace kenvar::i18n {

class ScopedStrings {
 public:
  explicit ScopedStrings(SearchFoldersProvider folders) {
    SetStringSearchFolders(std::move(folders));
    SetTableProblemHandler([this](const TableProblem& problem) { problems_.push_back(problem); });
    ResetStrings();
    long english = 1033;
    SelectLanguage(english);
  }
  explicit ScopedStrings(SearchFolders folders)
      : ScopedStrings(SearchFoldersProvider([folders] { return folders; })) {}
  ~ScopedStrings() {
    ReleaseStrings();
    SetStringSearchFolders({});
    SetTableProblemHandler({});
  }
  ScopedStrings(const ScopedStrings&) = delete;
  ScopedStrings& operator=(const ScopedStrings&) = delete;

  const std::vector<TableProblem>& Problems() const { return problems_; }

 private:
  std::vector<TableProblem> problems_;
};

}  // namespace kenvar::i18n
