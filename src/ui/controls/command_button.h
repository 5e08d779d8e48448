#pragma once
// CommandButton: a push button. Default (Enter presses it) and Cancel
// (Escape presses it) are unique per form: setting one clears the other
// buttons'.

#include <string>

#include "ui/control.h"

namespace kenvar::ui {

class CommandButton : public Control {
 public:
  CommandButton(Form& form, std::string name, int index);
  ~CommandButton() override;

  const std::string& Caption() const;
  void SetCaption(std::string caption);
  bool Default() const;
  void SetDefault(bool on);
  bool Cancel() const;
  void SetCancel(bool on);
  // Setting Value to true clicks the button from code (the legacy
  // `cmd.Value = True`, also how other code posts a click).
  void Press();

  bool TakesFocus() const override { return true; }
  std::shared_ptr<Control> CloneElement(int index) const override {
    return CloneAs<CommandButton>(index);
  }

 protected:
  void DefaultKeyPress(int key_ascii) override;

 private:
  std::string caption_;
};

}  // namespace kenvar::ui
