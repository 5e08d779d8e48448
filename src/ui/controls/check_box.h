#pragma once
// CheckBox: Value 0 unchecked, 1 checked, 2 greyed. Setting Value from code
// fires Click when it changes, as the operator's click does.

#include <string>

#include "ui/control.h"

namespace kenvar::ui {

namespace check_value {
constexpr int kUnchecked = 0;
constexpr int kChecked = 1;
constexpr int kGrayed = 2;
}  // namespace check_value

class CheckBox : public Control {
 public:
  CheckBox(Form& form, std::string name, int index);

  const std::string& Caption() const;
  void SetCaption(std::string caption);
  int Value() const;
  void SetValue(int value);
  bool Checked() const { return Value() == check_value::kChecked; }

  bool TakesFocus() const override { return true; }
  std::shared_ptr<Control> CloneElement(int index) const override {
    return CloneAs<CheckBox>(index);
  }

 protected:
  void OperatorClickAction() override;
  void DefaultKeyPress(int key_ascii) override;

 private:
  std::string caption_;
  int value_ = check_value::kUnchecked;
};

}  // namespace kenvar::ui
