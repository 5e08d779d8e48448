#pragma once
// Entry rules of the wizards' number and text fields: the key filter, the
// whole-text selection on entry, and the rewrite in the field's format when
// the field is left.

#include <string>

namespace kenvar::ui {
class TextBox;
}

namespace kenvar::wizard {

struct FieldRules {
  bool allow_negative = false;
  bool allow_decimal = false;
  bool takes_text = false;  // letters pass (the PART and PIECE fields)
  std::string format;       // rewrite pattern when left; "" keeps the text
};

// "0." followed by `resolution` zeros, "0" for a resolution of 0 or less.
std::string LengthFormat(int resolution);

// The key filter of every wizard field: digits and Backspace pass; "-" and
// the regional decimal separator as the field allows them, counting only
// what stays outside the selection; letters in text fields. Anything else
// beeps and is discarded (key set to 0).
void WizardKeyFilter(int& key, const ui::TextBox& box, const FieldRules& rules);

// Entering the field selects its text; leaving clears the selection and, with
// a format, rewrites a number in it. Takes the box's focus and key hooks.
void AttachFieldRules(ui::TextBox& box, FieldRules rules);

}  // namespace kenvar::wizard
