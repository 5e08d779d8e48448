/*
 * Keeps an ordered list of keyed toolbar buttons, looked up by case-insensitive key or, for
 * operator clicks, by key then caption. Adding a button ends in NotifyChanged("Buttons"), and so
 * do the setters, but only when the field value changes. Setters find the button by key through
 * the const Button lookup, so a missing key raises the same not-found error. OperatorClickButton
 * checks that the button is enabled and visible before handing a copy of it to on_button_click.
 */
#include "ui/controls/toolbar.h"

#include <utility>

#include "platform/text_util.h"
#include "ui/control_error.h"

namespace kenvar::ui {

Toolbar::Toolbar(Form& form, std::string name, int index)
    : Control(form, ControlKind::kToolbar, std::move(name), index) {
  InitSize(4800, 420);
  InitTabStop(false);
}

int Toolbar::IndexOf(const std::string& key) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // An empty key never matches, so buttons without keys can be added any number of times.
    if (!key.empty() && platform::EqualsIgnoreCase(buttons_[i].key, key))
      return static_cast<int>(i) + 1;
  }
  return 0;
}

ToolbarButton& Toolbar::AddButton(std::string key, std::string caption, std::string image,
                                  int index) {
  Touch();
  if (IndexOf(key) != 0) RaiseUiError(error_number::kKeyNotUnique, DisplayName());
  // Valid positions run from 1 to count + 1, and 0 appends. Example: with 3 buttons, index 4
  // appends and index 5 raises.
  if (index < 0 || index > ButtonCount() + 1) {
    RaiseUiError(error_number::kIndexOutOfBounds, DisplayName());
  }
  // A position inserts before the button now there, so index 1 puts the new button first.
  const auto at = index == 0 ? buttons_.end() : buttons_.begin() + (index - 1);
  ToolbarButton button;
  button.key = std::move(key);
  button.caption = std::move(caption);
  button.image = std::move(image);
  auto it = buttons_.insert(at, std::move(button));
  NotifyChanged("Buttons");
  return *it;
}

int Toolbar::ButtonCount() const {
  Touch();
  return static_cast<int>(buttons_.size());
}

const ToolbarButton& Toolbar::Button(int index) const {
  if (index < 1 || index > ButtonCount()) {
    RaiseUiError(error_number::kIndexOutOfBounds, DisplayName());
  }
  return buttons_[static_cast<std::size_t>(index - 1)];
}

const ToolbarButton& Toolbar::Button(const std::string& key) const {
  Touch();
  const int index = IndexOf(key);
  if (index == 0) RaiseUiError(error_number::kElementNotFound, DisplayName(), "no button " + key);
  return buttons_[static_cast<std::size_t>(index - 1)];
}

bool Toolbar::HasButton(const std::string& key) const {
  return IndexOf(key) != 0;
}

ToolbarButton& Toolbar::Find(const std::string& key) {
  // Reuses the const lookup, including its not-found error, and casts the result back for writing.
  return const_cast<ToolbarButton&>(static_cast<const Toolbar*>(this)->Button(key));
}

template <class T>
void Toolbar::SetField(const std::string& key, T ToolbarButton::*field, T value) {
  ToolbarButton& button = Find(key);
  // Equal values return early, so setting a field to its current value sends no notice.
  if (button.*field == value) return;
  button.*field = std::move(value);
  NotifyChanged("Buttons");
}

void Toolbar::SetButtonEnabled(const std::string& key, bool enabled) {
  SetField(key, &ToolbarButton::enabled, enabled);
}
void Toolbar::SetButtonVisible(const std::string& key, bool visible) {
  SetField(key, &ToolbarButton::visible, visible);
}
void Toolbar::SetButtonImage(const std::string& key, std::string image) {
  SetField(key, &ToolbarButton::image, std::move(image));
}
void Toolbar::SetButtonToolTip(const std::string& key, std::string text) {
  SetField(key, &ToolbarButton::tool_tip_text, std::move(text));
}
void Toolbar::SetButtonCaption(const std::string& key, std::string caption) {
  SetField(key, &ToolbarButton::caption, std::move(caption));
}
void Toolbar::SetButtonTag(const std::string& key, std::string tag) {
  SetField(key, &ToolbarButton::tag, std::move(tag));
}

int Toolbar::FindButton(const std::string& key_or_caption) const {
  int index = IndexOf(key_or_caption);
  // Captions are tried only when no key matched, in button order, stopping at the first match.
  for (std::size_t i = 0; index == 0 && i < buttons_.size(); ++i) {
    if (platform::EqualsIgnoreCase(buttons_[i].caption, key_or_caption))
      index = static_cast<int>(i) + 1;
  }
  return index;
}

void Toolbar::OperatorClickButton(const std::string& key_or_caption) {
  RequireOperable();
  const int index = FindButton(key_or_caption);
  if (index == 0) {
    RaiseUiError(error_number::kElementNotFound, DisplayName(),
                 DisplayName() + " has no button " + key_or_caption);
  }
  // The index from FindButton is 1-based and nonzero here, since 0 raised above.
  ToolbarButton& button = buttons_[static_cast<std::size_t>(index - 1)];
  if (!button.enabled || !button.visible) {
    RaiseUiError(error_number::kInvalidCall, DisplayName(),
                 "button " + key_or_caption + " of " + DisplayName() + " is disabled or hidden");
  }
  auto keep = KeepFormAlive();
  ToolbarButton copy = button;  // the handler may change the buttons
  // Changes the handler makes to its argument do not reach the stored button.
  Fire(on_button_click, copy);
}

}  // namespace kenvar::ui
