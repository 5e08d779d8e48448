/*
 * Converts Qt key values and modifier flags into the form model's legacy key codes and shift bits.
 */
#include "gui/key_map.h"

#include "ui/keys.h"

namespace kenvar::gui {

// Letters, digits and F1 to F12 map by offset within Qt's contiguous ranges: Qt::Key_C gives 'A' +
// 2 = 'C', and Qt::Key_F3 gives kF1 + 2.
int LegacyKeyCode(int qt_key) {
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 'A' + (qt_key - Qt::Key_A);
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return '0' + (qt_key - Qt::Key_0);
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return ui::key::kF1 + (qt_key - Qt::Key_F1);
  switch (qt_key) {
    case Qt::Key_Backspace:
      return ui::key::kBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; it is still Tab here, and the Shift shows in LegacyShift.
    case Qt::Key_Backtab:
      return ui::key::kTab;
    case Qt::Key_Return:
    // Main and keypad Enter give the same code.
    case Qt::Key_Enter:
      return ui::key::kReturn;
    case Qt::Key_Escape:
      return ui::key::kEscape;
    case Qt::Key_Space:
      return ui::key::kSpace;
    case Qt::Key_PageUp:
      return ui::key::kPageUp;
    case Qt::Key_PageDown:
      return ui::key::kPageDown;
    case Qt::Key_End:
      return ui::key::kEnd;
    case Qt::Key_Home:
      return ui::key::kHome;
    case Qt::Key_Left:
      return ui::key::kLeft;
    case Qt::Key_Up:
      return ui::key::kUp;
    case Qt::Key_Right:
      return ui::key::kRight;
    case Qt::Key_Down:
      return ui::key::kDown;
    case Qt::Key_Delete:
      return ui::key::kDelete;
    case Qt::Key_Minus:
      // The punctuation keys return fixed codes directly rather than named ui::key values.
      return 189;
    case Qt::Key_Period:
      return 190;
    case Qt::Key_Comma:
      return 188;
    case Qt::Key_Plus:
      return 187;
    default:
      return 0;
  }
}

// Each modifier sets its own bit, so Ctrl+Shift gives kShift | kCtrl; modifiers other than these
// three are dropped.
int LegacyShift(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ui::shift::kShift;
  if (modifiers & Qt::ControlModifier) shift |= ui::shift::kCtrl;
  if (modifiers & Qt::AltModifier) shift |= ui::shift::kAlt;
  return shift;
}

bool IsNavigationKey(int key_code) {
  // True for any code in the closed range kPageUp to kDown of ui::key's values.
  return key_code >= ui::key::kPageUp && key_code <= ui::key::kDown;
}

}  // namespace kenvar::gui
