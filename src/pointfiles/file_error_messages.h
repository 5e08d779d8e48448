#pragma once
// While it lives, the point file readers' errors show as message boxes (the
// operator sees "53 - File not found" titled with the reader's name), and
// the reporter that was installed before comes back afterwards.

#include <memory>

#include "pointfiles/file_error_reporter.h"

namespace kenvar::pointfiles {

class ScopedFileErrorMessages {
 public:
  ScopedFileErrorMessages();
  ~ScopedFileErrorMessages();
  ScopedFileErrorMessages(const ScopedFileErrorMessages&) = delete;
  ScopedFileErrorMessages& operator=(const ScopedFileErrorMessages&) = delete;

 private:
  std::shared_ptr<FileErrorReporter> previous_;
};

}  // namespace kenvar::pointfiles
