#pragma once
// Small services the dialogs share for their windows and fields: the dialog
// and fixed-pitch fonts, window placement, a click posted like the platform's
// command message, text selection, the key filter of number fields and the
// enabled look of a field. They need no texts, so they live with the forms.

#include <string>

namespace kenvar::ui {

class CommandButton;
class Control;
class Form;
class ListView;
class TextBox;

// The face names of the system's default GUI font and fixed-pitch font.
// Headless they are fixed names; a presenter installs the desktop's own.
struct SystemFonts {
  std::string gui = "Sans Serif";
  std::string fixed = "Monospace";
};
const SystemFonts& CurrentSystemFonts();
void SetSystemFonts(SystemFonts fonts);

// Gives the form and every control with a font the GUI face, keeping each
// control's size, bold and italic, then raises small sizes to the minimum of
// the user's locale (9 points for Chinese, Japanese and Korean, else 8).
void ApplyDialogFont(Form& form);
// The fixed-pitch face for the form's font and the list view's font.
void ApplyFixedFont(Form& form, ListView& list_view);

// Centres the form on the screen.
void CenterForm(Form& form);
// Raises the window above all others (topmost, then back to normal) and
// shows it; 1 on success, 0 when the form is not loaded.
int BringWindowToTop(Form& form);
// Clicks the button on a later pass of the event loop, as a command message
// posted to its window would, whether the button shows and is enabled or
// not; 1 when posted, -1 when its form is gone. A button whose form has
// unloaded by then is not clicked.
int PostButtonClick(CommandButton& button);

// all: selects the whole text; otherwise puts the caret at 0 with no selection.
void SelectAllText(TextBox& box, bool all);

// The KeyPress filter of number fields: digits and Backspace pass; "-" only
// at the start when negatives are allowed and no other "-" stays; the
// regional decimal separator only when decimals are allowed and no other
// stays. Any other key is set to 0 and beeps.
void FilterNumericKey(int& key, const TextBox& box, bool allow_negative, bool allow_decimal);

// Sets Enabled and the background that shows it (window background when
// enabled, button face when not); nothing for a missing control.
void EnableControl(Control* control, bool enabled);

}  // namespace kenvar::ui
