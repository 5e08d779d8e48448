#pragma once
// Number texts of the point files, always with "." whatever the locale: the
// platform's conversions (platform/number_text.h, number_format.h), appended
// to `out` so writers format straight into their buffer.

#include <string>

namespace kenvar::sim::output {

// The plain conversion: a leading blank when not negative, up to 15
// significant digits, no zero before the point (" .5"), exponent form only
// for very large or small values (" 1E-05").
void AppendPlain(std::string& out, double value);

// Three plain numbers joined by "," without further blanks (" 10,-2.5, 0").
void AppendPlainTriple(std::string& out, double a, double b, double c);

// The default text form of a real ("0.5", no leading blank); with fewer than
// 15 `digits`, rounded to that many significant digits.
void AppendCompact(std::string& out, double value, int digits = 15);

// The pattern "###0." with `decimals` zeros: exactly that many decimals.
void AppendFixed(std::string& out, double value, int decimals);

}  // namespace kenvar::sim::output
