#include "inspection/report_messages.h"

#include <iostream>
#include <utility>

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
  std::cerr << i18n::LoadResText(title_number) << ": " << i18n::LoadResText(text_number) << '\n';
}

void SetReportMessageHandler(std::function<void(long, long)> handler) {
  Handler() = std::move(handler);
}

}  // namespace kenvar::inspection
