/*
 * Stores a Line's two end points in twips along with its colour and width. SetPoints keeps the
 * control's bounding box in step with the points, and BorderWidth must be at least 1.
 */
#include "ui/controls/line.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "ui/control_error.h"

namespace kenvar::ui {

Line::Line(Form& form, std::string name, int index)
    : Control(form, ControlKind::kLine, std::move(name), index) {
  InitTabStop(false);
}

int Line::X1() const {
  Touch();
  return x1_;
}
int Line::Y1() const {
  Touch();
  return y1_;
}
int Line::X2() const {
  Touch();
  return x2_;
}
int Line::Y2() const {
  Touch();
  return y2_;
}

// The bounding box follows the end points so containers and presenters can
// treat a line like any other control.
void Line::SetPoints(int x1, int y1, int x2, int y2) {
  Touch();
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  // Points (300, 200) to (100, 500) give left 100, top 200, width 200 and height 300; a horizontal
  // line has height 0.
  Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
  NotifyChanged("Points");
}

Color Line::BorderColor() const {
  Touch();
  return border_color_;
}

void Line::SetBorderColor(Color color) {
  Assign(border_color_, color, "BorderColor");
}

int Line::BorderWidth() const {
  Touch();
  return border_width_;
}

void Line::SetBorderWidth(int width) {
  // Widths of zero or less are rejected before Assign is reached.
  if (width < 1) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  Assign(border_width_, width, "BorderWidth");
}

}  // namespace kenvar::ui
