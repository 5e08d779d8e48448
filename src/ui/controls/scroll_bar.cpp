/*
 * Implements a scroll bar whose range may be reversed, with Min above Max. Clamp accepts values
 * between the two bounds in either order. Setting a bound pulls the value into range through
 * SetValue, so Change fires only when the value moves. Keys and operator scrolls step by
 * SmallChange or LargeChange toward Max.
 */
#include "ui/controls/scroll_bar.h"

#include <algorithm>
#include <utility>

#include "ui/control_error.h"
#include "ui/keys.h"

namespace kenvar::ui {

ScrollBar::ScrollBar(Form& form, std::string name, int index)
    : Control(form, ControlKind::kScrollBar, std::move(name), index) {
  InitSize(255, 1215);
}

int ScrollBar::Clamp(int value) const {
  // Min 100 with Max 0 still accepts 0..100.
  return std::clamp(value, std::min(min_, max_), std::max(min_, max_));
}

int ScrollBar::Min() const {
  Touch();
  return min_;
}

// Moving a bound pulls the value inside the new range (with Change).
void ScrollBar::SetMin(int min) {
  // Clamping makes SetValue's range check pass, so moving a bound never raises an error.
  if (Assign(min_, min, "Min")) SetValue(Clamp(value_));
}

int ScrollBar::Max() const {
  Touch();
  return max_;
}

void ScrollBar::SetMax(int max) {
  if (Assign(max_, max, "Max")) SetValue(Clamp(value_));
}

int ScrollBar::Value() const {
  Touch();
  return value_;
}

void ScrollBar::SetValue(int value) {
  Touch();
  // An out-of-range value raises an error rather than being clamped.
  if (value != Clamp(value)) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  if (Assign(value_, value, "Value")) Fire(on_change);
}

int ScrollBar::SmallChange() const {
  Touch();
  return small_change_;
}

void ScrollBar::SetSmallChange(int change) {
  if (change < 1) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  Assign(small_change_, change, "SmallChange");
}

int ScrollBar::LargeChange() const {
  Touch();
  return large_change_;
}

void ScrollBar::SetLargeChange(int change) {
  if (change < 1) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  Assign(large_change_, change, "LargeChange");
}

void ScrollBar::OperatorScroll(int steps) {
  RequireOperable();
  // With a reversed range, Down steps toward Max: Min 100, Max 0, Value 50 and SmallChange 1 give
  // 49.
  const int direction = max_ >= min_ ? 1 : -1;
  SetValue(Clamp(value_ + direction * steps * small_change_));
}

void ScrollBar::DefaultKeyDown(int key_code, int /*shift*/) {
  const int direction = max_ >= min_ ? 1 : -1;
  int delta = 0;
  if (key_code == key::kDown || key_code == key::kRight) delta = small_change_;
  if (key_code == key::kUp || key_code == key::kLeft) delta = -small_change_;
  if (key_code == key::kPageDown) delta = large_change_;
  if (key_code == key::kPageUp) delta = -large_change_;
  // Clamping stops the value at the ends, where a step sets the same value and fires no Change.
  if (delta != 0) SetValue(Clamp(value_ + direction * delta));
}

}  // namespace kenvar::ui
