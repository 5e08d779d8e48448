#pragma once
// The messages the report model shows: string numbers for the text and the
// title, shown with an OK button in the message box.

#include <functional>

namespace kenvar::inspection {

void ShowReportMessage(long text_number, long title_number);

// Until the message box is wired in, a handler stands in for it (tests watch
// the messages through it); an empty handler restores the default, a line on
// standard error.
void SetReportMessageHandler(std::function<void(long text_number, long title_number)> handler);

}  // namespace kenvar::inspection
