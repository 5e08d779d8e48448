/*
 * Resolves colours against one global, replaceable system colour scheme that starts as the classic
 * scheme.
 */
#include "ui/colors.h"

namespace kenvar::ui {
namespace {

// The classic Windows scheme, by system colour index.
SystemColorScheme g_scheme = {
    Rgb(212, 208, 200), Rgb(58, 110, 165),  Rgb(10, 36, 106),   Rgb(128, 128, 128),
    Rgb(212, 208, 200), Rgb(255, 255, 255), Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(0, 0, 0),       Rgb(255, 255, 255), Rgb(212, 208, 200), Rgb(212, 208, 200),
    Rgb(128, 128, 128), Rgb(10, 36, 106),   Rgb(255, 255, 255), Rgb(212, 208, 200),
    Rgb(128, 128, 128), Rgb(128, 128, 128), Rgb(0, 0, 0),       Rgb(212, 208, 200),
    Rgb(255, 255, 255), Rgb(64, 64, 64),    Rgb(212, 208, 200), Rgb(0, 0, 0),
    Rgb(255, 255, 225)};

}  // namespace

Color ResolveColor(Color color) {
  // A plain colour loses its top byte, so 0x12345678 gives 0x345678.
  if (!IsSystemColor(color)) return color & 0xFFFFFFU;
  // The low byte is the index: 0x8000000F gives index 15, which is Rgb(212, 208, 200), and an
  // index of 25 or more resolves to black.
  const auto index = color & 0xFFU;
  return index < g_scheme.size() ? g_scheme[index] : colors::kBlack;
}

SystemColorScheme CurrentSystemColorScheme() {
  return g_scheme;
}

void SetSystemColorScheme(const SystemColorScheme& scheme) {
  g_scheme = scheme;
}

}  // namespace kenvar::ui
