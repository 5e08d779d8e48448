#pragma once
// The options value of a message box, as the platform's message box takes
// it: the buttons in the low four bits, the icon in the next four, the
// default button in bits 8 and 9. The results are the platform's codes.

#include <span>
#include <string_view>

namespace kenvar::i18n {

namespace message_options {
constexpr int kOkOnly = 0;
constexpr int kOkCancel = 1;
constexpr int kAbortRetryIgnore = 2;
constexpr int kYesNoCancel = 3;
constexpr int kYesNo = 4;
constexpr int kRetryCancel = 5;
constexpr int kCritical = 16;
constexpr int kQuestion = 32;
constexpr int kExclamation = 48;
constexpr int kInformation = 64;
constexpr int kDefaultButton1 = 0;
constexpr int kDefaultButton2 = 256;
constexpr int kDefaultButton3 = 512;
}  // namespace message_options

namespace message_result {
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kAbort = 3;
constexpr int kRetry = 4;
constexpr int kIgnore = 5;
constexpr int kYes = 6;
constexpr int kNo = 7;
}  // namespace message_result

// One button: the string number of its caption and the code it returns.
struct MessageButton {
  long caption;
  int code;
};

// The buttons of `options`, left to right. Button sets beyond Retry/Cancel
// have no captions of ours, so they get OK alone.
std::span<const MessageButton> MessageButtonsFor(int options);

// The button (1-based, left to right) that starts as the default.
int DefaultButtonFor(int options, int button_count);

// The image key of the icon of `options` ("Critical", "Question",
// "Exclamation", "Information"), or "" for none.
std::string_view MessageIconFor(int options);

}  // namespace kenvar::i18n
