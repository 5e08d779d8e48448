/*
 * Decodes a message box options value into its button set, its default button and its icon key,
 * masking out the field each one needs. The button arrays are namespace-scope constexpr objects,
 * so the spans returned for them stay valid for the whole run.
 */
#include "i18n/message_box_options.h"

#include <array>

#include "i18n/string_numbers.h"

namespace kenvar::i18n {
namespace {

using namespace message_result;

constexpr std::array<MessageButton, 1> kOkButtons = {{{kStrOkButton, kOk}}};
constexpr std::array<MessageButton, 2> kOkCancelButtons = {
    {{kStrOkButton, kOk}, {kStrCancelButton, kCancel}}};
constexpr std::array<MessageButton, 3> kAbortRetryIgnoreButtons = {
    {{kStrAbortButton, kAbort}, {kStrRetryButton, kRetry}, {kStrIgnoreButton, kIgnore}}};
constexpr std::array<MessageButton, 3> kYesNoCancelButtons = {
    {{kStrYesButton, kYes}, {kStrNoButton, kNo}, {kStrCancelButton, kCancel}}};
constexpr std::array<MessageButton, 2> kYesNoButtons = {
    {{kStrYesButton, kYes}, {kStrNoButton, kNo}}};
constexpr std::array<MessageButton, 2> kRetryCancelButtons = {
    {{kStrRetryButton, kRetry}, {kStrCancelButton, kCancel}}};

constexpr int kButtonBits = 0x0F;
constexpr int kIconBits = 0xF0;
constexpr int kDefaultBits = 0x300;

}  // namespace

std::span<const MessageButton> MessageButtonsFor(int options) {
  // Only the button field is compared, so 4|48|256 still selects Yes/No. kOkOnly and the unlisted
  // codes 6 to 15 all fall to the single OK button.
  switch (options & kButtonBits) {
    case message_options::kOkCancel:
      return kOkCancelButtons;
    case message_options::kAbortRetryIgnore:
      return kAbortRetryIgnoreButtons;
    case message_options::kYesNoCancel:
      return kYesNoCancelButtons;
    case message_options::kYesNo:
      return kYesNoButtons;
    case message_options::kRetryCancel:
      return kRetryCancelButtons;
    default:
      return kOkButtons;
  }
}

int DefaultButtonFor(int options, int button_count) {
  const int bits = options & kDefaultBits;
  // A default past the last button falls back to 1. For example, kDefaultButton3 with two buttons
  // returns 1. The unlisted field value 768 also gives 1.
  if (bits == message_options::kDefaultButton2 && button_count > 1) return 2;
  if (bits == message_options::kDefaultButton3 && button_count > 2) return 3;
  return 1;
}

std::string_view MessageIconFor(int options) {
  switch (options & kIconBits) {
    case message_options::kCritical:
      return "Critical";
    case message_options::kQuestion:
      return "Question";
    case message_options::kExclamation:
      return "Exclamation";
    case message_options::kInformation:
      return "Information";
    default:
      // Both "no icon" and an unlisted code inside the icon field, such as 80, give an empty key.
      return {};
  }
}

}  // namespace kenvar::i18n
