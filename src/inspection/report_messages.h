#pragma once
// The messages the report model shows: string numbers for the text and the
// title, shown with an OK button in the message box.

#include <functional>

namespace kenvar::inspection {

// Shows string `text_number` titled by string `title_number`, OK only, and
// returns when the operator has answered.
void ShowReportMessage(long text_number, long title_number);

// A handler that takes the messages instead of the message box (tests watch
// them through it); an empty handler restores the message box.
void SetReportMessageHandler(std::function<void(long text_number, long title_number)> handler);

}  // namespace kenvar::inspection
