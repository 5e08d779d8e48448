#pragma once
// The operator script's view of the real forms: OperatorTarget implemented
// over the forms registry and the controls. Every act goes through the same
// operator entry points the presenter uses, so events arrive in the order an
// operator's input raises them.

#include <optional>
#include <string>

#include "ui/operator_target.h"

namespace kenvar::ui {

class Control;
class Form;

class FormsOperatorTarget : public OperatorTarget {
 public:
  std::string CannotAct(const ControlRef& control) override;
  std::string Click(const ControlRef& control) override;
  std::string PressKey(const ControlRef& control, int key) override;
  std::string SetText(const ControlRef& control, const std::string& text) override;
  std::string SetValue(const ControlRef& control, int value) override;
  std::string ChooseItem(const ControlRef& control, const ItemChoice& item) override;
  std::string ClickButton(const ControlRef& bar, const std::string& key) override;
  std::string CloseForm(const std::string& form) override;
  bool FileDialogShowing() override;
  std::string AnswerFileDialog(const std::optional<std::string>& path) override;
  std::optional<std::string> Property(const ControlRef& control, const std::string& name) override;

  // The form an operator means by `name`: the one of that name shown last.
  static Form* FindForm(const std::string& name);
};

// A property of a control as text ("True"/"False", decimal numbers); nullopt
// when the control has no such property.
std::optional<std::string> ControlProperty(const Control& control, const std::string& name);

}  // namespace kenvar::ui
