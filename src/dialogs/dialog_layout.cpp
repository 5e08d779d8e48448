/*
 * Shared dialog placement. ScaleDialog applies the fonts and returns the ScreenRes that sizes
 * buttons. PlaceButtonsFromRight walks leftward from a right edge, and FitHeightBelow sizes the
 * form to a control.
 */
#include "dialogs/dialog_layout.h"

#include "ui/control.h"
#include "ui/dialog_services.h"
#include "ui/form.h"

namespace kenvar::dialogs {

ui::ScreenRes ScaleDialog(ui::Form& form, bool large) {
  ui::ApplyDialogFont(form);
  ui::ScreenRes res;
  res.Initialize(ui::Screen().Width(), ui::Screen().TwipsPerPixelX());
  res.SetTouchScreen(large);
  res.SetAllLabels(form);
  return res;
}

void PlaceButtonsFromRight(int right, int top, std::initializer_list<ui::Control*> buttons) {
  for (ui::Control* button : buttons) {
    button->Move(right - button->Width(), top);
    // Each next button's right edge is the left edge of the previous one, minus the gap.
    right = button->Left() - kDialogGap;
  }
}

void FitHeightBelow(ui::Form& form, const ui::Control& control) {
  const int chrome = form.Height() - form.ClientHeight();
  form.SetHeight(control.Top() + control.Height() + kDialogGap + chrome);
}

}  // namespace kenvar::dialogs
