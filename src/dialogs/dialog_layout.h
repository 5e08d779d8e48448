#pragma once
// Placement the insert-command and select-tip dialogs share: the scaling of
// their controls, one row of buttons laid out from the right, and the dialog
// height fitted to that row.

#include <initializer_list>

#include "ui/screen_res.h"

namespace kenvar::ui {
class Control;
class Form;
}  // namespace kenvar::ui

namespace kenvar::dialogs {

// Twips between neighbouring buttons and below the button row.
inline constexpr int kDialogGap = 120;

// The dialog font and the shared label font size (large mode on `large`);
// returns the sizes for the dialog's own buttons.
ui::ScreenRes ScaleDialog(ui::Form& form, bool large);

// Puts the buttons on one row at `top`, the first with its right edge at
// `right`, each next one kDialogGap to the left of the one before.
void PlaceButtonsFromRight(int right, int top, std::initializer_list<ui::Control*> buttons);

// Makes the dialog's client area end kDialogGap below `control`.
void FitHeightBelow(ui::Form& form, const ui::Control& control);

}  // namespace kenvar::dialogs
