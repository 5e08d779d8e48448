/*
 * Holds the single installed reporter, starting as a recording one, and formats errors as number,
 * " - " and description for it.
 */
#include "pointfiles/file_error_reporter.h"

#include <utility>

#include "i18n/describe_error.h"

namespace kenvar::pointfiles {

namespace {

std::shared_ptr<FileErrorReporter>& Installed() {
  static std::shared_ptr<FileErrorReporter> reporter =
      std::make_shared<RecordingFileErrorReporter>();
  return reporter;
}

}  // namespace

std::string FileErrorText(const Error& error) {
  return std::to_string(error.Number()) + " - " + i18n::DescribeError(error);
}

void ReportFileError(std::string_view routine, const Error& error) {
  // Holding a copy keeps the reporter alive even if Show installs another one.
  const std::shared_ptr<FileErrorReporter> reporter = Installed();
  reporter->Show({FileErrorText(error), kCriticalIcon, std::string(routine)});
}

std::shared_ptr<FileErrorReporter> ErrorReporter() {
  return Installed();
}

void SetErrorReporter(std::shared_ptr<FileErrorReporter> reporter) {
  // A null reporter is replaced, so Installed never holds null.
  Installed() = reporter ? std::move(reporter) : std::make_shared<RecordingFileErrorReporter>();
}

}  // namespace kenvar::pointfiles
