#pragma once
// The one conversion between the two length units the machine, its files,
// the forms and the printer work in, and the forms' own unit, the twip.

namespace kenvar::platform {

inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kTwipsPerInch = 1440.0;

// Millimetres in one length unit: an inch, or a millimetre.
constexpr double MillimetresPerUnit(bool inches) {
  return inches ? kMillimetresPerInch : 1.0;
}

}  // namespace kenvar::platform
