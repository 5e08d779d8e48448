/*
 * Implements a combo box over ListControl. Combo styles keep their own edit text, while the
 * drop-down list style takes its Text from the selected item. SetText either edits the text or
 * selects an item found without regard to case. SetEditText and SelectionChanged keep the two
 * consistent: editing drops a selection whose text no longer matches, and selecting copies the
 * item's text into the edit field without Change.
 */
#include "ui/controls/combo_box.h"

#include <utility>

#include "ui/control_error.h"
#include "ui/keys.h"

namespace kenvar::ui {

ComboBox::ComboBox(Form& form, std::string name, int index)
    : ListControl(form, ControlKind::kComboBox, std::move(name), index) {
  InitSize(1215, 315);
}

int ComboBox::Style() const {
  Touch();
  return style_;
}

void ComboBox::SetStyle(int style) {
  // Only styles 0 to 2 are accepted; anything else raises error 380.
  if (style < combo_style::kDropDownCombo || style > combo_style::kDropDownList) {
    RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  }
  Assign(style_, style, "Style");
}

std::string ComboBox::Text() const {
  Touch();
  // Styles 0 and 1 return the edit text, whatever is selected.
  if (!IsList()) return edit_text_;
  const int selected = Items().selected;
  // With no selection (-1), a drop-down list reads as "".
  return selected < 0 ? std::string() : Items().Text(selected);
}

void ComboBox::SetText(std::string text) {
  Touch();
  if (!IsList()) return SetEditText(std::move(text));
  // When no item matches, error 383 is raised and the selection stays as it was.
  const int index = Items().FindNoCase(text);
  if (index < 0) RaiseUiError(error_number::kTextReadOnly, DisplayName());
  SetListIndex(index);
}

void ComboBox::SetEditText(std::string text) {
  // An unchanged text returns early, so neither Change nor any notification fires.
  if (text == edit_text_) return;
  edit_text_ = std::move(text);
  // The selection stays only while the edit text still shows that item.
  const int selected = Items().selected;
  // For example, with "Apple" selected, typing to "Apples" resets the selection to -1 and notifies
  // ListIndex before Text.
  if (selected >= 0 && Items().Text(selected) != edit_text_) {
    Items().selected = -1;
    NotifyChanged("ListIndex");
  }
  NotifyChanged("Text");
  Fire(on_change);
}

bool ComboBox::Locked() const {
  Touch();
  return locked_;
}

void ComboBox::SetLocked(bool locked) {
  Assign(locked_, locked, "Locked");
}

void ComboBox::Clear() {
  ListControl::Clear();
  // A drop-down list has no edit text to clear, because its Text already reads "" once the items
  // are gone.
  if (!IsList()) SetEditText("");
}

void ComboBox::SelectionChanged() {
  const int selected = Items().selected;
  // A drop-down list derives Text from the selection, and a cleared selection leaves the edit text
  // as it is.
  if (IsList() || selected < 0) return;
  // Selecting an item shows its text in the edit field without raising Change.
  edit_text_ = Items().Text(selected);
  NotifyChanged("Text");
}

// Typing edits a drop-down combo's text at its end; a list ignores characters.
void ComboBox::DefaultKeyPress(int key_ascii) {
  if (IsList() || locked_) return;
  std::string text = edit_text_;
  // A backspace on empty text changes nothing, so SetEditText returns without firing Change.
  if (key_ascii == key::kBack) {
    if (!text.empty()) text.pop_back();
  } else if (key_ascii >= key::kSpace) {
    text.push_back(static_cast<char>(key_ascii));
  }
  SetEditText(std::move(text));
}

}  // namespace kenvar::ui
