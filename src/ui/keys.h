#pragma once
// Key codes and shift bits as the legacy toolkit numbered them (KeyDown and
// KeyUp get key codes, KeyPress gets the character code).

#include <string_view>
#include <vector>

namespace kenvar::ui {

namespace key {
constexpr int kBack = 8;
constexpr int kTab = 9;
constexpr int kReturn = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kDelete = 46;
constexpr int kF1 = 112;
}  // namespace key

namespace shift {
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;
}  // namespace shift

namespace mouse_button {
constexpr int kLeft = 1;
constexpr int kRight = 2;
}  // namespace mouse_button

// The key code that produces character `ch` on a US keyboard (KeyDown sees
// the code, KeyPress the character).
int KeyCodeOfChar(int ch);

// The characters an operator types for UTF-8 `text`: its code points; a
// byte that is not valid UTF-8 stands for itself.
std::vector<int> CharsOfText(std::string_view text);

}  // namespace kenvar::ui
