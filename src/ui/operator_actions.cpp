/*
 * Builds the script Actions for operator acts on forms. Each Action carries a description, a
 * blocker and a perform function. The blocker returns why the act cannot happen yet, or an empty
 * string. The perform function returns a failure text, or an empty string on success. Most acts go
 * through On, whose blocker asks the target's CannotAct about the control and whose perform
 * function is wrapped by Recorded. The file dialog acts and Expect build their Action directly.
 * The lambdas capture this and target_, so the FormActions object must outlive every Action it
 * built.
 */
#include "ui/operator_actions.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "ui/keys.h"
#include "ui/transcript.h"

namespace kenvar::ui {
namespace {

// A message box is found by this form name. Its buttons form a control array that is scanned by
// index up to kMostMessageButtons.
constexpr const char* kMessageBox = "frmMessageBox";
constexpr const char* kMessageButton = "cmdButton";
constexpr int kMostMessageButtons = 8;

// The act, written to the transcript as the operator's just before it runs.
std::function<std::string()> Recorded(const std::string& what, std::function<std::string()> act) {
  // The act is written to the transcript when it runs, not when the Action is built, so a step
  // that is still waiting leaves no entry.
  return [what, act = std::move(act)] {
    RecordEvent(transcript_kind::kOperator, {{"act", what}});
    return act();
  };
}

}  // namespace

// Example: form "frmMain", control "txtName", index 2 gives "frmMain.txtName(2)". A negative index
// leaves out the parentheses, and an empty control gives the form name alone.
std::string ControlRef::Describe() const {
  if (control.empty()) return form;
  std::string text = form + "." + control;
  if (index >= 0) text += "(" + std::to_string(index) + ")";
  return text;
}

Action FormActions::On(const ControlRef& control, const std::string& what,
                       std::function<std::string()> perform) const {
  // The blocker is asked again at each turn until CannotAct returns an empty string.
  return Action{what, [this, control] { return target_.CannotAct(control); },
                Recorded(what, std::move(perform))};
}

Action FormActions::Click(const ControlRef& control) const {
  return On(control, "click " + control.Describe(),
            [this, control] { return target_.Click(control); });
}

Action FormActions::Type(const ControlRef& control, std::string_view text) const {
  // The text is split into characters once, when the Action is built. Each key goes through
  // PressKey, and the first failure stops typing, so the remaining keys are never sent.
  return On(control, fmt::format("type \"{}\" into {}", text, control.Describe()),
            [this, control, keys = CharsOfText(text)] {
              for (const int key : keys) {
                if (std::string failed = target_.PressKey(control, key); !failed.empty()) {
                  return failed;
                }
              }
              return std::string();
            });
}

Action FormActions::PressKey(const ControlRef& control, int key) const {
  return On(control, fmt::format("press key {} in {}", key, control.Describe()),
            [this, control, key] { return target_.PressKey(control, key); });
}

Action FormActions::SetText(const ControlRef& control, std::string text) const {
  return On(control, fmt::format("set {} to \"{}\"", control.Describe(), text),
            [this, control, text] { return target_.SetText(control, text); });
}

Action FormActions::SetValue(const ControlRef& control, int value) const {
  return On(control, fmt::format("set {} to {}", control.Describe(), value),
            [this, control, value] { return target_.SetValue(control, value); });
}

Action FormActions::ChooseItem(const ControlRef& control, ItemChoice item) const {
  // An index of 0 or more chooses the item by position. Otherwise the item is chosen by its text.
  const std::string choice =
      item.index >= 0 ? fmt::format("item {}", item.index) : fmt::format("\"{}\"", item.text);
  return On(control, fmt::format("choose {} in {}", choice, control.Describe()),
            [this, control, item] { return target_.ChooseItem(control, item); });
}

Action FormActions::ClickButton(const ControlRef& bar, std::string key) const {
  return On(bar, fmt::format("click \"{}\" on {}", key, bar.Describe()),
            [this, bar, key] { return target_.ClickButton(bar, key); });
}

Action FormActions::CloseForm(const std::string& form) const {
  // A ControlRef with the form name only, so the blocker waits for the form alone.
  return On(ControlRef(form), "close " + form, [this, form] { return target_.CloseForm(form); });
}

Action FormActions::AnswerMessage(int result) const {
  // The blocker waits only for the message box form. Perform then scans buttons 0 to 7 for a
  // visible one whose Tag is the result code, so result 6 matches Tag "6".
  return On(ControlRef(kMessageBox), fmt::format("answer the message box with {}", result),
            [this, result] {
              const std::string code = std::to_string(result);
              for (int i = 0; i < kMostMessageButtons; ++i) {
                const ControlRef button(kMessageBox, kMessageButton, i);
                if (target_.Property(button, "Visible") == "True" &&
                    target_.Property(button, "Tag") == code) {
                  // CannotAct is asked again here because the blocker checked only the form, not
                  // this button.
                  std::string cannot = target_.CannotAct(button);
                  return cannot.empty() ? target_.Click(button) : cannot;
                }
              }
              // No visible button among the scanned indexes carries this result code.
              return fmt::format("the message box has no button for result {}", result);
            });
}

Action FormActions::AnswerFileDialog(const std::string& path) const {
  const std::string what = "answer the file dialog with \"" + path + "\"";
  // A file dialog is no form, so the blocker asks FileDialogShowing instead of CannotAct.
  return Action{what, [this] { return target_.FileDialogShowing() ? "" : "no file dialog shows"; },
                Recorded(what, [this, path] { return target_.AnswerFileDialog(path); })};
}

Action FormActions::CancelFileDialog() const {
  return Action{"cancel the file dialog",
                [this] { return target_.FileDialogShowing() ? "" : "no file dialog shows"; },
                Recorded("cancel the file dialog",
                         [this] { return target_.AnswerFileDialog(std::nullopt); })};
}

Action FormActions::Expect(const ControlRef& control, std::string property,
                           std::string value) const {
  std::string what = fmt::format("expect {} {} \"{}\"", control.Describe(), property, value);
  // The blocker is null, so the check runs as soon as the step's guard holds, without waiting for
  // the control. A missing property and a different value each return a failure text.
  return Action{std::move(what), nullptr, [this, control, property, value] {
                  const std::optional<std::string> actual = target_.Property(control, property);
                  if (!actual) {
                    return fmt::format("{} has no {}", control.Describe(), property);
                  }
                  if (*actual == value) return std::string();
                  return fmt::format("{} {} is \"{}\", not \"{}\"", control.Describe(), property,
                                     *actual, value);
                }};
}

Action FormActions::ExpectMessage(const OperatorScript& script, long number) const {
  return Action{fmt::format("expect message {}", number),
                [this] { return target_.CannotAct(ControlRef(kMessageBox)); },
                [&script, number] {
                  const OperatorEvent* last = script.Heard().Last(operator_event::kMessageShown);
                  if (last == nullptr) return std::string("no message number was announced");
                  if (last->subject == std::to_string(number)) return std::string();
                  return fmt::format("the message box shows message {}, not {}", last->subject,
                                     number);
                }};
}

}  // namespace kenvar::ui
