/*
 * While a ScopedFileErrorMessages lives, file errors reported through pointfiles show as message
 * boxes. Its destructor puts back the reporter that was set before, so nested scopes restore in
 * reverse order.
 */
#include "agent/file_error_messages.h"

#include "i18n/message_box.h"

namespace kenvar::agent {
namespace {

class MessageBoxReporter : public pointfiles::FileErrorReporter {
 public:
  void Show(const pointfiles::FileErrorMessage& message) override {
    i18n::ShowMessage(message.text, message.options, message.title);
  }
};

}  // namespace

ScopedFileErrorMessages::ScopedFileErrorMessages() : previous_(pointfiles::ErrorReporter()) {
  pointfiles::SetErrorReporter(std::make_shared<MessageBoxReporter>());
}

ScopedFileErrorMessages::~ScopedFileErrorMessages() {
  pointfiles::SetErrorReporter(previous_);
}

}  // namespace kenvar::agent
