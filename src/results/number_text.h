#pragma once
// Numbers as the results files write them: plain decimal notation (never an
// exponent, which QIF's decimals do not allow), "." whatever the locale, up
// to ten decimals with trailing zeros dropped ("0.05", "-12.5", "0").

#include <cstddef>
#include <string>

namespace kenvar::results {

// The longest text of a number: -1.8e308 has 309 digits, then a point and ten
// decimals.
inline constexpr std::size_t kMaxNumberTextLength = 328;

// Writes the number at `out`, which has room for kMaxNumberTextLength
// characters; gives the end of what was written.
char* WriteNumber(char* out, double value);
void AppendNumber(std::string& out, double value);
std::string NumberText(double value);

}  // namespace kenvar::results
