#pragma once
// ScrollBar (vertical or horizontal): Value within Min..Max (either may be
// the larger); setting Value fires Change when it changes.

#include <string>

#include "ui/control.h"

namespace kenvar::ui {

class ScrollBar : public Control {
 public:
  ScrollBar(Form& form, std::string name, int index);

  int Min() const;
  void SetMin(int min);
  int Max() const;
  void SetMax(int max);
  int Value() const;
  void SetValue(int value);
  int SmallChange() const;
  void SetSmallChange(int change);
  int LargeChange() const;
  void SetLargeChange(int change);
  bool Vertical() const { return vertical_; }
  void SetVertical(bool vertical) { Assign(vertical_, vertical, "Vertical"); }

  // The operator scrolls by `steps` small changes (negative: towards Min).
  void OperatorScroll(int steps);

  std::function<void()> on_change;
  std::function<void()> on_scroll;

  bool TakesFocus() const override { return true; }
  std::shared_ptr<Control> CloneElement(int index) const override {
    return CloneAs<ScrollBar>(index);
  }

 protected:
  void DefaultKeyDown(int key_code, int shift) override;

 private:
  int Clamp(int value) const;

  int min_ = 0;
  int max_ = 32767;
  int value_ = 0;
  int small_change_ = 1;
  int large_change_ = 1;
  bool vertical_ = true;
};

}  // namespace kenvar::ui
