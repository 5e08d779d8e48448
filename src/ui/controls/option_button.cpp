/*
 * Implements option buttons whose group is the other option buttons under the same container of
 * the parent, as Siblings finds them. Setting Value to true clears each selected sibling and
 * raises Click, setting it false only stores it, and an operator click either selects the button
 * or repeats Click.
 */
#include "ui/controls/option_button.h"

#include <utility>

#include "ui/form.h"

namespace kenvar::ui {

OptionButton::OptionButton(Form& form, std::string name, int index)
    : Control(form, ControlKind::kOptionButton, std::move(name), index) {
  InitSize(1215, 255);
}

std::shared_ptr<Control> OptionButton::CloneElement(int index) const {
  auto element = CloneAs<OptionButton>(index);
  // A cloned element starts unselected, so the copy and the original are never both selected.
  static_cast<OptionButton&>(*element).value_ = false;  // one selected per group
  return element;
}

const std::string& OptionButton::Caption() const {
  Touch();
  return caption_;
}

void OptionButton::SetCaption(std::string caption) {
  Assign(caption_, std::move(caption), "Caption");
}

bool OptionButton::Value() const {
  Touch();
  return value_;
}

std::vector<OptionButton*> OptionButton::Siblings() const {
  std::vector<OptionButton*> siblings;
  // The group is found anew on each call, so a button moved to another container changes its
  // group.
  for (Control* control : Parent().ChildrenOf(Container())) {
    if (control != this && control->Kind() == ControlKind::kOptionButton) {
      siblings.push_back(static_cast<OptionButton*>(control));
    }
  }
  return siblings;
}

void OptionButton::SetValue(bool value) {
  // Only a change to true goes on; setting false, or true again, raises no Click.
  if (!Assign(value_, value, "Value") || !value) return;
  for (OptionButton* sibling : Siblings()) {
    if (sibling->value_) {
      // The sibling's field is cleared directly rather than through SetValue, so it raises no
      // Click and does not walk the group again.
      sibling->value_ = false;
      sibling->NotifyChanged("Value");
    }
  }
  RaiseClick();
}

// The operator's click selects the button; clicking the selected button
// raises Click again, as the legacy toolkit did.
void OptionButton::OperatorClickAction() {
  if (value_) {
    RaiseClick();
  } else {
    SetValue(true);
  }
}

}  // namespace kenvar::ui
