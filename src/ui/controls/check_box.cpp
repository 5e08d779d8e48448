/*
 * Implements a check box that holds a caption and a three-state Value. Value reads go through
 * Touch, and writes go through Assign. The operator's click and the Space key both route through
 * SetValue, so they share its range check and fire Click just as a change from code does.
 */
#include "ui/controls/check_box.h"

#include <utility>

#include "ui/control_error.h"
#include "ui/keys.h"

namespace kenvar::ui {

CheckBox::CheckBox(Form& form, std::string name, int index)
    : Control(form, ControlKind::kCheckBox, std::move(name), index) {
  InitSize(1215, 255);
}

const std::string& CheckBox::Caption() const {
  Touch();
  return caption_;
}

void CheckBox::SetCaption(std::string caption) {
  Assign(caption_, std::move(caption), "Caption");
}

int CheckBox::Value() const {
  Touch();
  return value_;
}

void CheckBox::SetValue(int value) {
  // Any value outside 0..2, such as 3, raises error 380 before anything changes.
  if (value < check_value::kUnchecked || value > check_value::kGrayed) {
    RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  }
  // Click fires only when Assign reports a change. Setting 1 on a box that is already checked
  // fires nothing.
  if (Assign(value_, value, "Value")) RaiseClick();
}

// The operator's click (or Space) toggles checked and unchecked.
void CheckBox::OperatorClickAction() {
  // Any state other than checked becomes checked, so a greyed (2) box goes to 1, not 0.
  SetValue(value_ == check_value::kChecked ? check_value::kUnchecked : check_value::kChecked);
}

void CheckBox::DefaultKeyPress(int key_ascii) {
  if (key_ascii == key::kSpace) OperatorClickAction();
}

}  // namespace kenvar::ui
