/*
 * Maps the toolkit's error numbers to standard message texts and throws them as kenvar::Error. The
 * two-argument RaiseUiError looks up the text through StandardDescription, and the three-argument
 * one uses the caller's own description. Any number not in the switch gets the generic
 * application-defined text. Both overloads end in a throw, so no caller resumes after calling
 * them.
 */
#include "ui/control_error.h"

#include <utility>

namespace kenvar::ui {
namespace {

// Looks the number up in a switch. For example, 380 gives "Invalid property value", while a number
// with no case, such as 1000, falls to the default text.
const char* StandardDescription(long number) {
  switch (number) {
    case error_number::kInvalidCall:
      return "Invalid procedure call or argument";
    case error_number::kSubscriptOutOfRange:
      return "Subscript out of range";
    case error_number::kFileNotFound:
      return "File not found";
    case error_number::kArrayElementMissing:
      return "Control array element doesn't exist";
    case error_number::kAlreadyLoaded:
      return "Object already loaded";
    case error_number::kCannotUnloadHere:
      return "Unable to unload within this context";
    case error_number::kInvalidPropertyValue:
      return "Invalid property value";
    case error_number::kInvalidPropertyIndex:
      return "Invalid property array index";
    case error_number::kTextReadOnly:
      return "'Text' property is read-only";
    case error_number::kAlreadyDisplayed:
      return "Form already displayed; can't show modally";
    case error_number::kFormNotShown:
      return "Can't show non-modal form when modal form is displayed";
    case error_number::kInvalidPicture:
      return "Invalid picture";
    case error_number::kPrinterError:
      return "Printer error";
    case error_number::kPrinterInfo:
      return "Problem getting printer information from the system";
    case error_number::kCancelled:
      return "Cancel was selected.";
    case error_number::kIndexOutOfBounds:
      return "Index out of bounds";
    case error_number::kElementNotFound:
      return "Element not found";
    case error_number::kKeyNotUnique:
      return "Key is not unique in collection";
    case error_number::kInvalidKey:
      return "Invalid key";
    default:
      return "Application-defined or object-defined error";
  }
}

}  // namespace

void RaiseUiError(long number, std::string source) {
  // The description comes from the lookup, so two raises of the same number always carry the same
  // message.
  throw Error(number, std::move(source), StandardDescription(number));
}

// Use this overload when the standard text is too vague, for example to name the bad value. The
// number still stays the one that callers test.
void RaiseUiError(long number, std::string source, std::string description) {
  throw Error(number, std::move(source), std::move(description));
}

}  // namespace kenvar::ui
