/*
 * Declares the ProgressBar with double bounds and value and a default range of 0 to 100.
 */
#pragma once
// ProgressBar: Value within Min..Max (error 380 outside).

#include <string>

#include "ui/control.h"

namespace kenvar::ui {

class ProgressBar : public Control {
 public:
  ProgressBar(Form& form, std::string name, int index);

  double Min() const;
  void SetMin(double min);
  double Max() const;
  void SetMax(double max);
  double Value() const;
  void SetValue(double value);

  std::shared_ptr<Control> CloneElement(int index) const override {
    return CloneAs<ProgressBar>(index);
  }

 private:
  // Defaults satisfy min_ < max_ and min_ <= value_ <= max_, which the setters keep.
  double min_ = 0;
  double max_ = 100;
  double value_ = 0;
};

}  // namespace kenvar::ui
