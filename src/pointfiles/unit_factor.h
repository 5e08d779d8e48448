#pragma once
// Conversion between the units a file is written in and the units a caller
// wants. The inverse of millimetres per inch is spelled out so that every
// reader scales by exactly the same factor the rest of the system uses.

#include "platform/length_units.h"

namespace kenvar::pointfiles {

inline constexpr double kInchesPerMillimetre = 0.03937007874015748;

// Factor that turns file values into the wanted units.
constexpr double UnitFactor(bool want_inch, bool file_inch) {
  if (want_inch == file_inch) return 1.0;
  return file_inch ? platform::kMillimetresPerInch : kInchesPerMillimetre;
}

}  // namespace kenvar::pointfiles
