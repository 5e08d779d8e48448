/*
 * FakeForms keeps forms in a map by name, and each form keeps its controls by control name, with
 * the index in parentheses when the index is not negative. Add, Form and the acts use operator[],
 * so naming a form or control creates it empty; CannotAct and Property use find and create
 * nothing. ShowMessage and ShowOpen raise operator events and then block in Loop().WaitUntil until
 * a script act clears their flag. The acts leave their traces in the public log, keys, beeps and
 * message_ticks fields.
 */
#pragma once
// A few fake forms behind the OperatorTarget interface, with a modal message
// box and a file dialog that wait the way the real ones do, so the script
// engine can be tested without the forms toolkit.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/event_loop.h"
#include "ui/operator_events.h"
#include "ui/operator_target.h"

namespace kenvar::ui::testing {

struct FakeControl {
  bool enabled = true;
  bool visible = true;
  std::string text;
  std::string tag;
  std::vector<std::string> items;
  std::function<void()> on_click;
  std::function<bool(int)> key_filter;  // false: the key beeps
};

struct FakeForm {
  bool shown = false;
  bool enabled = true;
  std::map<std::string, FakeControl> controls;  // by ControlRef::Describe() minus the form
};

class FakeForms : public OperatorTarget {
 public:
  // std::map keeps references to its elements valid when other entries are inserted, so a test can
  // hold the returned control while more are added.
  FakeControl& Add(const ControlRef& ref) { return forms_[ref.form].controls[Key(ref)]; }
  FakeForm& Form(const std::string& name) { return forms_[name]; }

  void Show(const std::string& name) {
    forms_[name].shown = true;
    RaiseOperatorEvent(operator_event::kFormShown, name);
    Loop().NoteProgress();
  }

  // A modal message box of `codes` buttons; returns the code clicked. Its
  // 250 ms timer lets events run, as the real one does.
  int ShowMessage(long number, const std::vector<int>& codes) {
    // Each call replaces the box with a fresh FakeForm, discarding the buttons of any earlier box.
    FakeForm& box = forms_["frmMessageBox"] = FakeForm{};
    int result = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      // Buttons are named cmdButton(1) to cmdButton(n). The form field is left empty because Key
      // reads only the control name and index.
      FakeControl& button = box.controls[Key({"", "cmdButton", static_cast<int>(i + 1)})];
      button.tag = std::to_string(codes[i]);
      button.on_click = [this, &result, code = codes[i]] {
        result = code;
        forms_["frmMessageBox"].shown = false;
      };
    }
    Show("frmMessageBox");
    RaiseOperatorEvent(operator_event::kMessageShown, std::to_string(number));
    // The repeating 250 ms timer runs DoEvents on each tick, so 2 s of loop time gives 8 ticks; it
    // is stopped once the wait returns.
    const TimerId timer = Loop().StartTimer(std::chrono::milliseconds(250), true, [this] {
      ++message_ticks;
      Loop().DoEvents();
    });
    Loop().WaitUntil([this] { return !forms_["frmMessageBox"].shown; }, "modal frmMessageBox");
    Loop().StopTimer(timer);
    return result;
  }

  // An open-file dialog; no value when cancelled.
  std::optional<std::string> ShowOpen() {
    // The wait ends only when AnswerFileDialog clears the flag; its nullopt answer stands for
    // Cancel.
    dialog_showing_ = true;
    RaiseOperatorEvent(operator_event::kFileDialogShown, "Open");
    Loop().WaitUntil([this] { return !dialog_showing_; }, "file dialog");
    return dialog_answer_;
  }

  std::string CannotAct(const ControlRef& ref) override {
    auto form = forms_.find(ref.form);
    // The checks run in order: the form exists and is shown, the form is enabled, a control is
    // named, the control exists, it is visible, it is enabled. An empty string means the act may
    // go ahead.
    if (form == forms_.end() || !form->second.shown) return ref.form + " is not shown";
    if (!form->second.enabled) return ref.form + " is disabled";
    if (ref.control.empty()) return "";
    auto control = form->second.controls.find(Key(ref));
    if (control == form->second.controls.end()) return "there is no " + ref.Describe();
    if (!control->second.visible) return ref.Describe() + " is invisible";
    if (!control->second.enabled) return ref.Describe() + " is disabled";
    return "";
  }

  std::string Click(const ControlRef& ref) override {
    log.push_back("click " + ref.Describe());
    // Control() creates a missing control, so clicking one that was never added only logs the
    // click.
    if (auto& on_click = Control(ref).on_click) on_click();
    return "";
  }

  std::string PressKey(const ControlRef& ref, int key) override {
    FakeControl& control = Control(ref);
    keys.push_back(key);
    // Every key is recorded in keys, but a key the filter refuses counts a beep and is not added
    // to the text.
    if (control.key_filter && !control.key_filter(key)) {
      ++beeps;
    } else {
      control.text += static_cast<char>(key);
    }
    return "";
  }

  std::string SetText(const ControlRef& ref, const std::string& text) override {
    Control(ref).text = text;
    return "";
  }

  std::string SetValue(const ControlRef& ref, int value) override {
    Control(ref).text = std::to_string(value);
    return "";
  }

  // Items are matched exactly, with case, against the entries; on success the chosen entry becomes
  // the control's text.
  std::string ChooseItem(const ControlRef& ref, const ItemChoice& item) override {
    FakeControl& control = Control(ref);
    for (const std::string& entry : control.items) {
      if (entry == item.text) {
        control.text = entry;
        return "";
      }
    }
    return ref.Describe() + " has no item \"" + item.text + "\"";
  }

  std::string ClickButton(const ControlRef& bar, const std::string& key) override {
    log.push_back("button " + key + " on " + bar.Describe());
    return "";
  }

  // Hides the form with no query step, unlike a real form's close box.
  std::string CloseForm(const std::string& form) override {
    forms_[form].shown = false;
    log.push_back("close " + form);
    return "";
  }

  bool FileDialogShowing() override { return dialog_showing_; }

  std::string AnswerFileDialog(const std::optional<std::string>& path) override {
    dialog_showing_ = false;
    dialog_answer_ = path;
    return "";
  }

  // Only Enabled, Visible, Text and Tag are known; any other name, form or control gives nullopt.
  std::optional<std::string> Property(const ControlRef& ref, const std::string& name) override {
    auto form = forms_.find(ref.form);
    if (form == forms_.end()) return std::nullopt;
    auto control = form->second.controls.find(Key(ref));
    if (control == form->second.controls.end()) return std::nullopt;
    const FakeControl& c = control->second;
    if (name == "Enabled") return c.enabled ? "True" : "False";
    if (name == "Visible") return c.visible ? "True" : "False";
    if (name == "Text") return c.text;
    if (name == "Tag") return c.tag;
    return std::nullopt;
  }

  std::vector<std::string> log;
  std::vector<int> keys;
  int beeps = 0;
  int message_ticks = 0;

 private:
  static std::string Key(const ControlRef& ref) {
    // For example, txtData with index 14 gives "txtData(14)", and a negative index gives the bare
    // name.
    return ref.index < 0 ? ref.control : ref.control + "(" + std::to_string(ref.index) + ")";
  }
  FakeControl& Control(const ControlRef& ref) { return forms_[ref.form].controls[Key(ref)]; }

  std::map<std::string, FakeForm> forms_;
  bool dialog_showing_ = false;
  std::optional<std::string> dialog_answer_;
};

}  // namespace kenvar::ui::testing
