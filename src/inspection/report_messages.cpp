/*
 * Shows report messages through a replaceable handler kept in a function-local static. When a
 * handler is set, it takes every message and the message box is not shown.
 */
#include "inspection/report_messages.h"

#include <utility>

#include "i18n/message_box.h"
#include "i18n/string_resources.h"

namespace kenvar::inspection {

namespace {

std::function<void(long, long)>& Handler() {
  static std::function<void(long, long)> handler;
  return handler;
}

}  // namespace

void ShowReportMessage(long text_number, long title_number) {
  if (Handler()) {
    Handler()(text_number, title_number);
    return;
  }
  i18n::ShowMessage(text_number, i18n::message_options::kOkOnly, i18n::LoadResText(title_number));
}

void SetReportMessageHandler(std::function<void(long, long)> handler) {
  Handler() = std::move(handler);
}

}  // namespace kenvar::inspection
