#pragma once
// Colours as the legacy toolkit stored them: 0x00BBGGRR for an RGB value, or
// 0x800000nn for the system colour with index nn. A presenter resolves system
// colours with SystemColor(); the model keeps the value as it was set, so a
// form reads back exactly what it wrote.

#include <array>
#include <cstdint>

namespace kenvar::ui {

using Color = std::uint32_t;

constexpr Color Rgb(int red, int green, int blue) {
  return static_cast<Color>(red & 0xFF) | (static_cast<Color>(green & 0xFF) << 8) |
         (static_cast<Color>(blue & 0xFF) << 16);
}

namespace colors {
constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kCyan = Rgb(0, 255, 255);
constexpr Color kLightGrey = Rgb(192, 192, 192);

constexpr Color kSystemBit = 0x80000000U;
constexpr Color kWindowBackground = 0x80000005U;
constexpr Color kWindowText = 0x80000008U;
constexpr Color kHighlight = 0x8000000DU;
constexpr Color kHighlightText = 0x8000000EU;
constexpr Color kButtonFace = 0x8000000FU;
constexpr Color kButtonShadow = 0x80000010U;
constexpr Color kGrayText = 0x80000011U;
constexpr Color kButtonText = 0x80000012U;
constexpr Color k3DHighlight = 0x80000014U;
constexpr Color kInfoText = 0x80000017U;
constexpr Color kInfoBackground = 0x80000018U;
}  // namespace colors

constexpr bool IsSystemColor(Color color) {
  return (color & colors::kSystemBit) != 0;
}

// The RGB value of a colour: system colours resolve through the current
// scheme (the classic grey scheme headless; a presenter may install its own).
Color ResolveColor(Color color);
// The system colours by index (25 of them): a desktop installs its own
// palette's, and puts the one it found back when it goes.
using SystemColorScheme = std::array<Color, 25>;
SystemColorScheme CurrentSystemColorScheme();
void SetSystemColorScheme(const SystemColorScheme& scheme);

}  // namespace kenvar::ui
