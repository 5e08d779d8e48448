#pragma once
// The system's general message function and its helpers. ShowMessage shows
// a new FrmMessageBox (frm_message_box.h) modally and returns the code of
// the button pressed; options and codes follow the platform's message box
// (message_box_options.h). Each box announces its string number to the
// operator's script ("message shown" 113092) and records number, text,
// options, title and answer in the transcript, so give the number when the
// text comes from the string tables: ShowMessage(kStrSomething) or
// ShowMessage(ResMessage(kStrSomething, argument)).

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "i18n/message_box_options.h"
#include "i18n/string_resources.h"
#include "platform/error.h"

namespace kenvar::i18n {

// A message's text and the string number it came from (0: none).
struct MessageText {
  MessageText(std::string message) : text(std::move(message)) {}
  MessageText(std::string_view message) : text(message) {}
  MessageText(const char* message) : text(message) {}
  MessageText(long string_number, std::string message)
      : text(std::move(message)), number(string_number) {}

  std::string text;
  long number = 0;
};

// String `number` of the tables, its placeholders filled from `args`.
template <typename... Args>
MessageText ResMessage(long number, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return MessageText(number, LoadResText(number));
  } else {
    return MessageText(number, FormatResText(number, args...));
  }
}

// Shows the message and returns the code of the button pressed. No title
// means the program's name.
int ShowMessage(const MessageText& message, int options = message_options::kOkOnly,
                const std::optional<std::string>& title = std::nullopt);
// String `number` of the tables.
int ShowMessage(long number, int options = message_options::kOkOnly,
                const std::optional<std::string>& title = std::nullopt);

// Unloads the innermost message box still showing, if any; its ShowMessage
// returns 0.
void CloseMessage();

// The error's text with the information icon and OK; no title means the
// tables' error title.
int ShowErrorMessage(const Error& error, const std::optional<std::string>& title = std::nullopt);

// The running program's file name, the title of messages that give none.
const std::string& DefaultMessageTitle();

}  // namespace kenvar::i18n
