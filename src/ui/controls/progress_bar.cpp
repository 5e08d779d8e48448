/*
 * Implements a progress bar whose value always stays within Min..Max. A bound that would cross the
 * other one raises an error, and a bound that moves past the value carries the value with it.
 */
#include "ui/controls/progress_bar.h"

#include <utility>

#include "ui/control_error.h"

namespace kenvar::ui {

ProgressBar::ProgressBar(Form& form, std::string name, int index)
    : Control(form, ControlKind::kProgressBar, std::move(name), index) {
  InitSize(1815, 255);
  InitTabStop(false);
}

double ProgressBar::Min() const {
  Touch();
  return min_;
}

void ProgressBar::SetMin(double min) {
  // Min must stay below Max, so equal bounds are rejected.
  if (min >= max_) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  // Raising Min from 0 to 20 with Value 10 makes Value 20, notified as a change of its own.
  if (Assign(min_, min, "Min") && value_ < min_) Assign(value_, min_, "Value");
}

double ProgressBar::Max() const {
  Touch();
  return max_;
}

void ProgressBar::SetMax(double max) {
  if (max <= min_) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  // Lowering Max below the value pulls the value down to it.
  if (Assign(max_, max, "Max") && value_ > max_) Assign(value_, max_, "Value");
}

double ProgressBar::Value() const {
  Touch();
  return value_;
}

void ProgressBar::SetValue(double value) {
  if (value < min_ || value > max_)
    RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  Assign(value_, value, "Value");
}

}  // namespace kenvar::ui
