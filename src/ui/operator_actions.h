#pragma once
// The operator's acts on forms, as script actions (see operator_script.h).
// Each waits until its form shows and its control can take input, then acts
// through the OperatorTarget the forms toolkit provides.

#include <string>
#include <string_view>

#include "ui/operator_script.h"
#include "ui/operator_target.h"

namespace kenvar::ui {

class FormActions {
 public:
  explicit FormActions(OperatorTarget& target) : target_(target) {}

  Action Click(const ControlRef& control) const;
  // Types `text` key by key (UTF-8, one key per character) through the key
  // filters, as the operator would.
  Action Type(const ControlRef& control, std::string_view text) const;
  Action PressKey(const ControlRef& control, int key) const;
  Action SetText(const ControlRef& control, std::string text) const;
  Action SetValue(const ControlRef& control, int value) const;
  Action ChooseItem(const ControlRef& control, ItemChoice item) const;
  // A toolbar button or a tab, by key.
  Action ClickButton(const ControlRef& bar, std::string key) const;
  Action CloseForm(const std::string& form) const;
  // Clicks the button of the message box shown last whose result code is
  // `result` (1 OK, 2 Cancel, 6 Yes, 7 No, ...).
  Action AnswerMessage(int result) const;
  Action AnswerFileDialog(const std::string& path) const;
  Action CancelFileDialog() const;

  // Fails the run unless the property's text is `value` ("True", "12.5").
  Action Expect(const ControlRef& control, std::string property, std::string value) const;
  // Fails the run unless the message box shown last shows string `number`
  // (known from the message-shown events `script` heard).
  Action ExpectMessage(const OperatorScript& script, long number) const;

 private:
  // An action on `control` that waits until the operator can act on it.
  Action On(const ControlRef& control, const std::string& what,
            std::function<std::string()> perform) const;

  OperatorTarget& target_;
};

}  // namespace kenvar::ui
