#pragma once
// Numbers as point files write them: "." is the decimal separator in every
// locale and is never taken for a thousands separator. Exponents may be
// written with E or, as Fortran-era CAD systems do, with D ("1.0D-03").
// Unlike the platform's regional parse, these report where a number ends
// (the CSV reader streams through the file without cutting it into fields)
// and tell an overflow from a text that is no number (different errors).

#include <cstddef>
#include <string_view>

namespace kenvar::pointfiles {

enum class NumberStatus { kOk, kNotANumber, kOverflow };

// The whole text (blanks and tabs around it allowed, an optional sign) must
// be one number; "inf", "nan", hexadecimal and empty texts are not numbers.
NumberStatus ParseFileNumber(std::string_view text, double& value);

// Reads the longest number at the very start of `text` (no blanks first)
// into `value`; returns the characters taken, 0 when there is no number.
std::size_t ScanNumberPrefix(std::string_view text, double& value);

}  // namespace kenvar::pointfiles
