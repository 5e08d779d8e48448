#pragma once
// Line: a drawn line from (X1, Y1) to (X2, Y2) in twips, in BorderColor.

#include <string>

#include "ui/colors.h"
#include "ui/control.h"

namespace kenvar::ui {

class Line : public Control {
 public:
  Line(Form& form, std::string name, int index);

  int X1() const;
  int Y1() const;
  int X2() const;
  int Y2() const;
  void SetPoints(int x1, int y1, int x2, int y2);
  Color BorderColor() const;
  void SetBorderColor(Color color);
  int BorderWidth() const;
  void SetBorderWidth(int width);

  std::shared_ptr<Control> CloneElement(int index) const override { return CloneAs<Line>(index); }

 private:
  int x1_ = 0;
  int y1_ = 0;
  int x2_ = 0;
  int y2_ = 0;
  Color border_color_ = colors::kWindowText;
  int border_width_ = 1;
};

}  // namespace kenvar::ui
