/*
 * Sizes command buttons and sets label and button fonts on a form's controls, using either a
 * normal set or a large touch-screen set. SetAllLabels and SetAllCommands walk a form and hand
 * each matching control to SetLabel or SetCommand. Each size is read when the call is made, so
 * TouchScreen must be set before they run.
 */
#include "ui/screen_res.h"

#include <cmath>

#include "ui/control.h"
#include "ui/form.h"

namespace kenvar::ui {
namespace {

constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 360;
constexpr double kFontSize = 8;
// Large mode: half as big again, for fingers on a touch screen.
constexpr double kLargeFactor = 1.5;
constexpr double kLargeFontSize = 12;

// These are the control kinds whose text takes the label font size. Any other kind, command
// buttons included, keeps its font here.
bool TakesLabelFont(ui::ControlKind kind) {
  switch (kind) {
    case ui::ControlKind::kLabel:
    case ui::ControlKind::kFrame:
    case ui::ControlKind::kTextBox:
    case ui::ControlKind::kListBox:
    case ui::ControlKind::kComboBox:
    case ui::ControlKind::kCheckBox:
    case ui::ControlKind::kOptionButton:
      return true;
    default:
      return false;
  }
}

}  // namespace

void ScreenRes::Initialize(int screen_width, int screen_twips) {
  x_aspect_ = 1;
  y_aspect_ = 1;
}

int ScreenRes::CmdButtonWidth() const {
  if (!touch_screen_) return kButtonWidth;
  // Initialize leaves the aspect factors at 1, so large mode gives 1200 × 1.5 = 1800 twips wide
  // and 360 × 1.5 = 540 high.
  return static_cast<int>(std::lround(kButtonWidth * kLargeFactor * x_aspect_));
}

int ScreenRes::CmdButtonHeight() const {
  if (!touch_screen_) return kButtonHeight;
  return static_cast<int>(std::lround(kButtonHeight * kLargeFactor * y_aspect_));
}

double ScreenRes::CmdButtonFontSize() const {
  return touch_screen_ ? kLargeFontSize : kFontSize;
}

double ScreenRes::LabelFontSize() const {
  return touch_screen_ ? kLargeFontSize : kFontSize;
}

void ScreenRes::SetLabel(ui::Control& c) const {
  c.SetFontSize(LabelFontSize());
}

void ScreenRes::SetCommand(ui::Control& c) const {
  c.SetFontSize(CmdButtonFontSize());
  // The button's left and top stay as they are; only its width and height change.
  c.Move(c.Left(), c.Top(), CmdButtonWidth(), CmdButtonHeight());
}

void ScreenRes::SetAllLabels(ui::Form& f) const {
  for (ui::Control* control : f.Controls()) {
    if (TakesLabelFont(control->Kind())) SetLabel(*control);
  }
}

void ScreenRes::SetAllCommands(ui::Form& f) const {
  for (ui::Control* control : f.ControlsOfKind(ui::ControlKind::kCommandButton)) {
    SetCommand(*control);
  }
}

}  // namespace kenvar::ui
