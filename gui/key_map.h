#pragma once
// Qt's keys and modifiers as the legacy key codes and shift bits.

#include <Qt>

namespace kenvar::gui {

// The legacy key code of a Qt key, or 0 for keys the forms never see.
int LegacyKeyCode(int qt_key);
int LegacyShift(Qt::KeyboardModifiers modifiers);
bool IsNavigationKey(int key_code);

}  // namespace kenvar::gui
