#pragma once
// What an operator script needs from the forms: find a form or control by
// name, tell whether the operator could act on it now, act on it as a person
// does, and read its properties. The forms toolkit implements this interface;
// the script engine (operator_script.h) and its form actions
// (operator_actions.h) only ever talk to it.

#include <optional>
#include <string>
#include <utility>

namespace kenvar::ui {

// A control by name: "frmVododAzaz" "cmdNext", or an element of a control
// array: "frmVododAzaz" "txtData" 14. An empty control names the form itself.
struct ControlRef {
  ControlRef(std::string form_name, std::string control_name = {}, int array_index = -1)
      : form(std::move(form_name)), control(std::move(control_name)), index(array_index) {}

  std::string form;
  std::string control;
  int index = -1;  // -1: not an element of a control array

  // "frmVododAzaz.txtData(14)", as messages name it.
  std::string Describe() const;
};

// A list entry chosen by its text, or by its position when index >= 0.
struct ItemChoice {
  std::string text;
  int index = -1;
};

class OperatorTarget {
 public:
  virtual ~OperatorTarget() = default;

  // Why the operator cannot act on `control` now, or "" when they can. Not
  // now: the form is not loaded or not visible, it is disabled or behind a
  // modal form, the control does not exist, or it (or its container) is
  // invisible or disabled. Several forms of one name (nested message boxes):
  // the one shown last. The text ends up in the failure report, so it names
  // the form and control ("cmdNext on frmVododAzaz is disabled").
  virtual std::string CannotAct(const ControlRef& control) = 0;

  // The acts. Each is called only after CannotAct returned "" and fires the
  // events an operator's input fires; each returns "" when done, else why it
  // could not be done (the run then fails with that text).
  // Click: MouseDown, focus moves (LostFocus, GotFocus), MouseUp, Click.
  virtual std::string Click(const ControlRef& control) = 0;
  // One key typed into the focused control (focusing it first): KeyDown,
  // KeyPress through the key filters (a filtered key beeps), the edit, KeyUp.
  // `key` is the character's code point, or 8 Backspace, 9 Tab, 13 Enter,
  // 27 Escape.
  virtual std::string PressKey(const ControlRef& control, int key) = 0;
  // Replaces the text or value as an edit would (fires Change, Click).
  virtual std::string SetText(const ControlRef& control, const std::string& text) = 0;
  virtual std::string SetValue(const ControlRef& control, int value) = 0;
  // A combo box, list box or list view entry, as a click on it chooses it.
  virtual std::string ChooseItem(const ControlRef& control, const ItemChoice& item) = 0;
  // A toolbar's button or a tab strip's tab, by key (or caption).
  virtual std::string ClickButton(const ControlRef& bar, const std::string& key) = 0;
  // The close box: QueryUnload with the close-box unload mode, then Unload
  // unless the form cancelled.
  virtual std::string CloseForm(const std::string& form) = 0;

  // Whether a file open or save dialog is waiting for its answer.
  virtual bool FileDialogShowing() = 0;
  // Answers it with a path, or cancels it (no path).
  virtual std::string AnswerFileDialog(const std::optional<std::string>& path) = 0;

  // A property as text: "True"/"False" for booleans, decimal for numbers
  // (Enabled, Visible, Text, Caption, Value, Tag, ListIndex, ...). No value
  // when the form, control or property does not exist.
  virtual std::optional<std::string> Property(const ControlRef& control,
                                              const std::string& name) = 0;
};

}  // namespace kenvar::ui
