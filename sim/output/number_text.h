#pragma once
// Number texts of the point files, always with "." whatever the locale.
// Each function appends to `out` so writers format straight into their buffer.

#include <string>

namespace kenvar::sim::output {

// The plain conversion: a leading blank when not negative, up to 15
// significant digits, exponent form only for very large or small values.
void AppendPlain(std::string& out, double value);

// Three plain numbers joined by "," without further blanks (" 10,-2.5, 0").
void AppendPlainTriple(std::string& out, double a, double b, double c);

// As AppendPlain without the leading blank, at most `digits` significant digits.
void AppendCompact(std::string& out, double value, int digits = 15);

// Fixed notation with exactly `decimals` digits after the point ("###0.00..").
void AppendFixed(std::string& out, double value, int decimals);

}  // namespace kenvar::sim::output
