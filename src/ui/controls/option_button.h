#pragma once
// OptionButton: one of a group, the group being the option buttons with the
// same container. Setting Value to true clears the others of the group and
// fires Click; re-parenting a button moves it to its new container's group.

#include <string>
#include <vector>

#include "ui/control.h"

namespace kenvar::ui {

class OptionButton : public Control {
 public:
  OptionButton(Form& form, std::string name, int index);

  const std::string& Caption() const;
  void SetCaption(std::string caption);
  bool Value() const;
  void SetValue(bool value);
  // The other option buttons of this button's group.
  std::vector<OptionButton*> Siblings() const;

  bool TakesFocus() const override { return true; }
  std::shared_ptr<Control> CloneElement(int index) const override;

 protected:
  void OperatorClickAction() override;

 private:
  std::string caption_;
  bool value_ = false;
};

}  // namespace kenvar::ui
