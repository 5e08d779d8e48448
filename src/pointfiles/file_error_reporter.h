#pragma once
// Where a failed read reports its error: a message box with the error number,
// " - " and the description, the critical icon and the reading routine's name
// as title. The readers talk to this interface; the default records the
// messages (headless), the message box front end installs its own.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"

namespace kenvar::pointfiles {

inline constexpr int kCriticalIcon = 16;

struct FileErrorMessage {
  std::string text;   // "53 - File not found"
  int options = 0;    // message box style
  std::string title;  // the routine, e.g. "ReadCSV"
};

class FileErrorReporter {
 public:
  virtual ~FileErrorReporter() = default;
  virtual void Show(const FileErrorMessage& message) = 0;
};

class RecordingFileErrorReporter : public FileErrorReporter {
 public:
  void Show(const FileErrorMessage& message) override { messages_.push_back(message); }
  const std::vector<FileErrorMessage>& Messages() const { return messages_; }

 private:
  std::vector<FileErrorMessage> messages_;
};

// The message text of `error`: its number, " - " and its description (a
// string-table description is looked up).
std::string FileErrorText(const Error& error);

// Shows `error` titled `routine` through the installed reporter.
void ReportFileError(std::string_view routine, const Error& error);

std::shared_ptr<FileErrorReporter> ErrorReporter();
// Installs `reporter` (nullptr restores a fresh recording reporter).
void SetErrorReporter(std::shared_ptr<FileErrorReporter> reporter);

}  // namespace kenvar::pointfiles
