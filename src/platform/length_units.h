#pragma once
// The one conversion between the two length units the machine, its files,
// the forms and the printer work in.

namespace kenvar::platform {

inline constexpr double kMillimetresPerInch = 25.4;

// Millimetres in one length unit: an inch, or a millimetre.
constexpr double MillimetresPerUnit(bool inches) {
  return inches ? kMillimetresPerInch : 1.0;
}

}  // namespace kenvar::platform
