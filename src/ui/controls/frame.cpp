/*
 * Gives the Frame control a default size of 2415 by 1575 with no tab stop, and stores its Caption
 * and BorderStyle: each getter calls Touch before reading, and each setter writes through Assign
 * under the property's name.
 */
#include "ui/controls/frame.h"

#include <utility>

namespace kenvar::ui {

Frame::Frame(Form& form, std::string name, int index)
    : Control(form, ControlKind::kFrame, std::move(name), index) {
  InitSize(2415, 1575);
  InitTabStop(false);
}

const std::string& Frame::Caption() const {
  Touch();
  return caption_;
}

void Frame::SetCaption(std::string caption) {
  Assign(caption_, std::move(caption), "Caption");
}

int Frame::BorderStyle() const {
  Touch();
  return border_style_;
}

void Frame::SetBorderStyle(int style) {
  Assign(border_style_, style, "BorderStyle");
}

}  // namespace kenvar::ui
