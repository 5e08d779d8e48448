/*
 * Wires the wizards' entry rules onto a text box: a key filter, whole-text selection on focus, and
 * a number rewrite in the field's format on leaving.
 */
#include "wizard/number_entry.h"

#include <cctype>

#include "platform/number_format.h"
#include "platform/number_text.h"
#include "ui/beep.h"
#include "ui/controls/text_box.h"
#include "ui/dialog_services.h"

namespace kenvar::wizard {

std::string LengthFormat(int resolution) {
  return platform::DecimalFormat(static_cast<std::int16_t>(resolution));
}

void WizardKeyFilter(int& key, const ui::TextBox& box, const FieldRules& rules) {
  // std::isalpha only sees codes 1 to 127, so no out-of-range value reaches it.
  const bool letter = key > 0 && key < 128 && std::isalpha(key) != 0;
  if (rules.takes_text && (letter || key == ' ')) return;
  ui::FilterNumericKey(key, box, rules.allow_negative, rules.allow_decimal);
}

void AttachFieldRules(ui::TextBox& box, FieldRules rules) {
  ui::TextBox* field = &box;
  // The handlers capture the box by pointer and the rules by value, so the box must outlive them.
  // They replace any handlers set before.
  box.on_key_press = [field, rules](int& key) { WizardKeyFilter(key, *field, rules); };
  box.on_got_focus = [field] { ui::SelectAllText(*field, true); };
  box.on_lost_focus = [field, format = rules.format] {
    ui::SelectAllText(*field, false);
    if (format.empty()) return;
    // Text that does not parse is left as typed.
    if (const auto value = platform::ParseRegionalNumber(field->Text())) {
      field->SetText(platform::FormatNumber(*value, format));
    }
  };
}

}  // namespace kenvar::wizard
