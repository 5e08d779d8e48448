#pragma once
// Number format patterns and the small text helpers built on them.
//
// A pattern is the legacy numeric format: "0" placeholders always print a
// digit, "#" placeholders print one only when it is significant, "." places
// the decimal separator (printed even with no decimals: "##0." gives "12.").
// Patterns the system uses: "0", "00", "00000", "0.000", "0.000000",
// "##0.0000", "###0.0000000000" and "##0." followed by n zeros. The value is
// first taken to 15 significant digits and then rounded half away from zero
// at the last decimal: 2.5 with "0" gives "3", 1.005 with "0.00" gives
// "1.01". A value that rounds to zero prints without a minus sign
// (-0.0001 with "0.000" gives "0.000"). Other characters of a pattern are
// copied as they stand (before the digits when they come first, after them
// otherwise; "\x" and "..." quote literally); only the first ";" section is
// used; "," thousands grouping is not supported and is ignored.
//
// FormatNumber prints the regional separator (what the operator reads);
// pass '.' for texts meant for other programs.

#include <cstdint>
#include <string>
#include <string_view>

namespace kenvar::platform {

std::string FormatNumber(double value, std::string_view pattern);
std::string FormatNumber(double value, std::string_view pattern, char decimal_separator);

// "0" when n is 0 (or negative), else "0." followed by n zeros.
std::string DecimalFormat(std::int16_t decimals);

// The first regional decimal separator in `text` replaced by ".".
std::string ToPointDecimal(std::string_view text);
std::string ToPointDecimal(std::string_view text, char decimal_separator);

// The value formatted with `pattern`, separator made ".", then trailing zeros
// of the decimals removed, and the "." too when nothing remains after it:
// 10.5000 gives "10.5", 2.0000 gives "2", -0.0500 gives "-0.05". A text
// without a "." keeps its zeros (100 with "0" stays "100"). The text overload
// reads the value as the operator typed it (regional or "."); a text that is
// not a number is returned as it stands, with its separator made ".".
std::string FormatTrimmed(double value, std::string_view pattern);
std::string FormatTrimmed(std::string_view value_text, std::string_view pattern);

}  // namespace kenvar::platform
