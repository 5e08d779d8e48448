/*
 * While a ScopedFileErrorMessages object lives, file errors go to message boxes through
 * i18n::ShowMessage.
 */
#include "pointfiles/file_error_messages.h"

#include "i18n/message_box.h"

namespace kenvar::pointfiles {
namespace {

class MessageBoxReporter : public FileErrorReporter {
 public:
  void Show(const FileErrorMessage& message) override {
    i18n::ShowMessage(message.text, message.options, message.title);
  }
};

}  // namespace

// The reporter in place beforehand is saved first, so nested scopes restore their predecessors in
// reverse order.
ScopedFileErrorMessages::ScopedFileErrorMessages() : previous_(ErrorReporter()) {
  SetErrorReporter(std::make_shared<MessageBoxReporter>());
}

ScopedFileErrorMessages::~ScopedFileErrorMessages() {
  SetErrorReporter(previous_);
}

}  // namespace kenvar::pointfiles
