#pragma once
// The numbered errors the forms toolkit raises, with the legacy runtime's
// numbers so callers that test err.Number keep working.

#include <string>

#include "platform/error.h"

namespace kenvar::ui {

namespace error_number {
constexpr long kInvalidCall = 5;  // e.g. SetFocus on a hidden control
constexpr long kSubscriptOutOfRange = 9;
constexpr long kFileNotFound = 53;
constexpr long kArrayElementMissing = 340;
constexpr long kAlreadyLoaded = 360;
constexpr long kCannotUnloadHere = 365;
constexpr long kInvalidPropertyValue = 380;
constexpr long kInvalidPropertyIndex = 381;
constexpr long kTextReadOnly = 383;
constexpr long kAlreadyDisplayed = 400;  // ShowModal on a form already showing
constexpr long kFormNotShown = 401;      // modal form shown while another can't
constexpr long kInvalidPicture = 481;
constexpr long kPrinterError = 482;
constexpr long kPrinterInfo = 484;
constexpr long kCancelled = 32755;  // CommonDialog with CancelError
constexpr long kIndexOutOfBounds = 35600;
constexpr long kElementNotFound = 35601;
constexpr long kKeyNotUnique = 35602;
constexpr long kInvalidKey = 35603;
}  // namespace error_number

// Throws kenvar::Error with the number's standard description.
[[noreturn]] void RaiseUiError(long number, std::string source);
[[noreturn]] void RaiseUiError(long number, std::string source, std::string description);

}  // namespace kenvar::ui
