// Control properties as text, for operator script expectations and
// transcripts.
#include <charconv>
#include <functional>
#include <map>
#include <string>

#include "platform/text_util.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/common_dialog.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_view.h"
#include "ui/controls/option_button.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/text_box.h"
#include "ui/controls/timer.h"
#include "ui/forms_operator_target.h"

namespace kenvar::ui {
namespace {

using Text = std::optional<std::string>;

// Booleans render as "True" or "False", so expectations must use these spellings and not 1/0 or
// lowercase.
std::string Bool(bool value) {
  return value ? "True" : "False";
}

// std::to_chars with no format gives the shortest text that reads back to the same double. For
// example, 1215.0 gives "1215" and 0.5 gives "0.5". That shortest form always fits in the 32-byte
// buffer.
std::string Number(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Returns nullopt when the control is not a T, so that CaptionOf can go on to the next type.
template <class T>
Text Caption(const Control& control) {
  if (const auto* typed = dynamic_cast<const T*>(&control)) return typed->Caption();
  return std::nullopt;
}

Text CaptionOf(const Control& c) {
  // Tries each caption-bearing type in turn and returns the first match. A control of none of
  // these types yields nullopt, meaning it has no Caption.
  for (const auto& read : {Caption<Label>, Caption<CommandButton>, Caption<CheckBox>,
                           Caption<OptionButton>, Caption<Frame>}) {
    if (auto text = read(c)) return text;
  }
  return std::nullopt;
}

// Only text boxes, combo boxes and list boxes have Text. For any other control the result is
// nullopt, not an empty string.
Text TextOf(const Control& c) {
  if (const auto* box = dynamic_cast<const TextBox*>(&c)) return box->Text();
  if (const auto* combo = dynamic_cast<const ComboBox*>(&c)) return combo->Text();
  if (const auto* list = dynamic_cast<const ListBox*>(&c)) return list->Text();
  return std::nullopt;
}

Text ValueOf(const Control& c) {
  // A check box renders its 0/1/2 state as a number ("2" for greyed), while an option button
  // renders as True/False.
  if (const auto* check = dynamic_cast<const CheckBox*>(&c)) return Number(check->Value());
  if (const auto* option = dynamic_cast<const OptionButton*>(&c)) return Bool(option->Value());
  if (const auto* bar = dynamic_cast<const ScrollBar*>(&c)) return Number(bar->Value());
  if (const auto* progress = dynamic_cast<const ProgressBar*>(&c)) return Number(progress->Value());
  return std::nullopt;
}

// Handles ListIndex and ListCount for any ListControl. A ListView answers to both Count and
// ListCount.
Text ListPropertyOf(const Control& c, const std::string& name) {
  if (const auto* list = dynamic_cast<const ListControl*>(&c)) {
    if (platform::EqualsIgnoreCase(name, "ListIndex")) return Number(list->ListIndex());
    if (platform::EqualsIgnoreCase(name, "ListCount")) return Number(list->ListCount());
  }
  if (const auto* view = dynamic_cast<const ListView*>(&c)) {
    if (platform::EqualsIgnoreCase(name, "Count") || platform::EqualsIgnoreCase(name, "ListCount"))
      return Number(view->Count());
    if (platform::EqualsIgnoreCase(name, "SelectedItem")) {
      const ListItem* item = view->SelectedItem();
      // With nothing selected, the property exists but is empty (""), which differs from nullopt.
      return item == nullptr ? std::string() : item->Key();
    }
  }
  if (const auto* tabs = dynamic_cast<const TabStrip*>(&c)) {
    if (platform::EqualsIgnoreCase(name, "SelectedItem")) {
      const int index = tabs->SelectedIndex();
      // A selected index of 0 counts as no tab and gives "". Any other index is looked up with
      // TabAt and its key is returned.
      return index == 0 ? std::string() : tabs->TabAt(index).key;
    }
  }
  return std::nullopt;
}

// A name this type doesn't handle falls through to nullopt, so ControlProperty goes on to the
// common properties.
Text EditPropertyOf(const Control& c, const std::string& name) {
  if (const auto* box = dynamic_cast<const TextBox*>(&c)) {
    if (platform::EqualsIgnoreCase(name, "SelStart")) return Number(box->SelStart());
    if (platform::EqualsIgnoreCase(name, "SelLength")) return Number(box->SelLength());
    if (platform::EqualsIgnoreCase(name, "SelText")) return box->SelText();
    if (platform::EqualsIgnoreCase(name, "Locked")) return Bool(box->Locked());
    if (platform::EqualsIgnoreCase(name, "MaxLength")) return Number(box->MaxLength());
  }
  if (const auto* button = dynamic_cast<const CommandButton*>(&c)) {
    if (platform::EqualsIgnoreCase(name, "Default")) return Bool(button->Default());
    if (platform::EqualsIgnoreCase(name, "Cancel")) return Bool(button->Cancel());
  }
  if (const auto* dialog = dynamic_cast<const CommonDialog*>(&c)) {
    if (platform::EqualsIgnoreCase(name, "FileName")) return dialog->FileName();
    if (platform::EqualsIgnoreCase(name, "FileTitle")) return dialog->FileTitle();
    if (platform::EqualsIgnoreCase(name, "FilterIndex")) return Number(dialog->FilterIndex());
    if (platform::EqualsIgnoreCase(name, "InitDir")) return dialog->InitDir();
  }
  if (const auto* timer = dynamic_cast<const Timer*>(&c)) {
    if (platform::EqualsIgnoreCase(name, "Interval")) return Number(timer->Interval());
  }
  return std::nullopt;
}

Text CommonPropertyOf(const Control& c, const std::string& name) {
  // The keys are lowercase. The map is built once, on the first call.
  static const std::map<std::string, std::function<std::string(const Control&)>, std::less<>>
      kCommon = {
          {"enabled", [](const Control& x) { return Bool(x.Enabled()); }},
          {"visible", [](const Control& x) { return Bool(x.Visible()); }},
          {"tag", [](const Control& x) { return x.Tag(); }},
          {"tooltiptext", [](const Control& x) { return x.ToolTipText(); }},
          {"left", [](const Control& x) { return Number(x.Left()); }},
          {"top", [](const Control& x) { return Number(x.Top()); }},
          {"width", [](const Control& x) { return Number(x.Width()); }},
          {"height", [](const Control& x) { return Number(x.Height()); }},
          {"tabindex", [](const Control& x) { return Number(x.TabIndex()); }},
          {"focused", [](const Control& x) { return Bool(x.HasFocus()); }},
      };
  std::string key = name;
  // The cast to unsigned char keeps std::tolower defined for bytes above 127. Lowercasing makes
  // the lookup case-insensitive, so "TabIndex" finds "tabindex".
  for (auto& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const auto it = kCommon.find(key);
  // An unknown name gives nullopt, which tells the caller the control has no such property.
  return it == kCommon.end() ? std::nullopt : Text(it->second(c));
}

}  // namespace

// Caption, Text and Value return at once, even when the result is nullopt, so these names never
// reach the common table. Other names go to the list, edit and common groups in that order, and
// the first non-empty result wins. For example, "ListCount" on a ListView is answered by
// ListPropertyOf.
std::optional<std::string> ControlProperty(const Control& control, const std::string& name) {
  if (platform::EqualsIgnoreCase(name, "Caption")) return CaptionOf(control);
  if (platform::EqualsIgnoreCase(name, "Text")) return TextOf(control);
  if (platform::EqualsIgnoreCase(name, "Value")) return ValueOf(control);
  if (auto list = ListPropertyOf(control, name)) return list;
  if (auto edit = EditPropertyOf(control, name)) return edit;
  return CommonPropertyOf(control, name);
}

}  // namespace kenvar::ui
