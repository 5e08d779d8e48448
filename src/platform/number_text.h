#pragma once
// Numbers to text and text to numbers: the one place every part of Kenvar
// converts numbers. All conversions share one digit generator: the value
// rounded to at most 15 significant digits, trailing zeros dropped. Because
// a double carries fewer than 16 reliable digits, this is the shortest text
// that reads back to the same value whenever such a text has 15 digits or
// fewer; values that need 16 or 17 digits read back as their 15-digit
// neighbour (0.1 + 0.2 gives "0.3").
//
// The exponent form ("1E-05", "1.5E+20": mantissa, "E", sign, at least two
// exponent digits) is used when the decimal exponent is below -4 or 15 and
// above, i.e. below 0.0001 and from 1E+15 on; every other value is written
// in fixed form.
//
// Forms ("." below means the point; regional forms use DecimalSeparator()):
//
//   value                 RealText        RecordNumberText  PlainNumberText  Regional (",")
//   0.05                  "0.05"          ".05"             " .05"           "0,05"
//   -0.5                  "-0.5"          "-.5"             "-.5"            "-0,5"
//   1e-5                  "1E-05"         "1E-05"           " 1E-05"         "1E-05"
//   0.0001                "0.0001"        ".0001"           " .0001"         "0,0001"
//   1e15                  "1E+15"         "1E+15"           " 1E+15"         "1E+15"
//   123456789012345       "123456789012345"                  (same digits in every form)
//   123456.789            "123456.789"    "123456.789"      " 123456.789"    "123456,789"
//   0.1 + 0.2             "0.3"           ".3"              " .3"            "0,3"
//   (0.30000000000000004 needs 17 digits; 15 are kept)
//   -0.0                  "0"             "0"               " 0"             "0"
//
// - RealText: the default text form of a real, for host commands and files
//   written for other programs: always ".", never a leading blank.
// - RecordNumberText: the legacy record form (no digit before the point of a
//   value below 1), used where a receiver expects the old report records.
// - PlainNumberText: the plain conversion: leading blank when not negative.
// - RegionalNumberText: what the operator reads, with the regional separator.
//
// Text to numbers:
// - ScanNumber: the plain numeric scan: leading blanks skipped, the longest
//   leading number with "." as separator (optional sign and exponent) is
//   taken, the rest ignored; 0 when the text does not start with a number or
//   the number is out of range. ScanNumberInRange is the same scan for file
//   input, where an out-of-range number is an error: no value for it.
// - ParseRegionalNumber: the whole text (blanks around it allowed) must be a
//   number written with the regional separator or with "."; anything else,
//   and values out of range, give no value. "." is never taken for a
//   thousands separator, and neither is ",".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kenvar::platform {

enum class NumberTextStyle {
  kReal,      // "0.05"
  kRecord,    // ".05"
  kPlain,     // " .05"
  kRegional,  // "0,05" with a comma separator
};

// Longest text any style produces, e.g. "-1.23456789012345E-308".
inline constexpr std::size_t kMaxNumberTextLength = 32;

// Writes the text into `buffer` (no terminating NUL) and returns its length;
// for loops that must not allocate.
std::size_t WriteNumberText(char (&buffer)[kMaxNumberTextLength], double value,
                            NumberTextStyle style);

std::string NumberText(double value, NumberTextStyle style);
inline std::string RealText(double value) {
  return NumberText(value, NumberTextStyle::kReal);
}
inline std::string RecordNumberText(double value) {
  return NumberText(value, NumberTextStyle::kRecord);
}
inline std::string PlainNumberText(double value) {
  return NumberText(value, NumberTextStyle::kPlain);
}
inline std::string RegionalNumberText(double value) {
  return NumberText(value, NumberTextStyle::kRegional);
}

double ScanNumber(std::string_view text);
std::optional<double> ScanNumberInRange(std::string_view text);

std::optional<double> ParseRegionalNumber(std::string_view text);
// As ParseRegionalNumber, with an explicit separator ("." is always accepted).
std::optional<double> ParseNumber(std::string_view text, char decimal_separator);

// The value's decimal digits, rounded to at most 15 significant digits:
// value = 0.d1d2d3... x 10^(exponent + 1), i.e. d1 is the digit of 10^exponent.
// Zero has the single digit "0" and exponent 0. Shared with number_format.
struct DecimalDigits {
  char digits[16] = {};
  int count = 0;
  int exponent = 0;
  bool negative = false;
  bool finite = true;
};
DecimalDigits ToDecimalDigits(double value);

}  // namespace kenvar::platform
