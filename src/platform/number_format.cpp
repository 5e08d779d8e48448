/*
 * Formats doubles with the legacy numeric patterns. FormatNumber parses the pattern into prefix,
 * suffix and digit counts, then splits the 15 significant digits from ToDecimalDigits into integer
 * and fraction strings. It rounds those strings, pads or strips zeros to fit the pattern, and
 * joins prefix, sign, digits, separator and suffix. Rounding the decimal text rather than the
 * double keeps a value such as 2.675 from rounding down. FormatTrimmed formats the value, turns
 * the separator into "." and removes trailing decimal zeros.
 */
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>

#include "platform/number_locale.h"
#include "platform/number_text.h"

namespace kenvar::platform {
namespace {

struct Pattern {
  std::string prefix;
  std::string suffix;
  int integer_zeros = 0;  // digits always printed before the point
  bool has_point = false;
  int fraction_zeros = 0;   // decimals always printed
  int fraction_digits = 0;  // decimals at most ("0" and "#")
  // Set by the first "0", "#" or "."; literals before it go to the prefix, and all literals after
  // it go to the suffix.
  bool has_placeholder = false;
};

Pattern ParsePattern(std::string_view text) {
  text = text.substr(0, text.find(';'));
  Pattern pattern;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The target is chosen anew for each character, so "0x0" collects "x" in the suffix and counts
    // two integer zeros: 12 gives "12x".
    std::string& literal = pattern.has_placeholder ? pattern.suffix : pattern.prefix;
    if (c == '0' || c == '#') {
      pattern.has_placeholder = true;
      if (!pattern.has_point) {
        pattern.integer_zeros += c == '0';
      } else {
        ++pattern.fraction_digits;
        // A "0" after a "#" still forces every decimal before it.
        if (c == '0') pattern.fraction_zeros = pattern.fraction_digits;
      }
    } else if (c == '.' && !pattern.has_point) {
      pattern.has_point = true;
      pattern.has_placeholder = true;
    } else if (c == ',') {
      continue;
    } else if (c == '\\' && i + 1 < text.size()) {
      literal += text[++i];
    } else if (c == '"') {
      // An unclosed quote takes the rest of the pattern literally; the loop's increment then ends
      // the loop.
      const auto close = text.find('"', i + 1);
      const auto end = close == std::string_view::npos ? text.size() : close;
      literal.append(text.substr(i + 1, end - i - 1));
      i = end;
    } else {
      literal += c;
    }
  }
  return pattern;
}

// Integer and fraction digits of |value| at 15 significant digits, unrounded.
void SplitDigits(const DecimalDigits& digits, std::string& integer, std::string& fraction) {
  if (digits.exponent < 0) {
    // A value below 1, such as digits "5" at exponent -3, gives an empty integer part and the
    // fraction "005".
    fraction.assign(static_cast<std::size_t>(-digits.exponent - 1), '0');
    fraction.append(digits.digits, static_cast<std::size_t>(digits.count));
    return;
  }
  const int integer_count = digits.exponent + 1;
  // Positions past the stored digits are zeros: digits "12" at exponent 4 give "12000".
  for (int i = 0; i < integer_count; ++i) integer += i < digits.count ? digits.digits[i] : '0';
  if (digits.count > integer_count) {
    fraction.assign(digits.digits + integer_count,
                    static_cast<std::size_t>(digits.count - integer_count));
  }
}

// Cuts `fraction` to `keep` digits, rounding half away from zero into `integer`.
void RoundDigits(std::string& integer, std::string& fraction, int keep) {
  const auto kept = static_cast<std::size_t>(keep);
  if (fraction.size() <= kept) return;
  // Only the first dropped digit decides. Because the digits are those of the magnitude, this
  // rounds half away from zero for either sign.
  const bool round_up = fraction[kept] >= '5';
  fraction.resize(kept);
  if (!round_up) return;
  // The carry runs through the fraction and then the integer: integer "9" with fraction "96" and
  // keep 1 gives fraction "0" and integer "10".
  for (auto* part : {&fraction, &integer}) {
    for (auto it = part->rbegin(); it != part->rend(); ++it) {
      if (*it != '9') {
        ++*it;
        return;
      }
      *it = '0';
    }
  }
  integer.insert(integer.begin(), '1');
}

bool AllZero(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == '0'; });
}

void FitDigits(std::string& integer, std::string& fraction, const Pattern& pattern) {
  // min turns npos into the whole length, so an all-zero or empty integer part is cleared before
  // it is padded to integer_zeros. With "#.00", 0.5 gives ".50".
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  if (integer.size() < static_cast<std::size_t>(pattern.integer_zeros)) {
    integer.insert(0, static_cast<std::size_t>(pattern.integer_zeros) - integer.size(), '0');
  }
  while (fraction.size() > static_cast<std::size_t>(pattern.fraction_zeros) &&
         fraction.back() == '0') {
    fraction.pop_back();
  }
  fraction.resize(std::max(fraction.size(), static_cast<std::size_t>(pattern.fraction_zeros)), '0');
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern_text, char decimal_separator) {
  const Pattern pattern = ParsePattern(pattern_text);
  if (!pattern.has_placeholder) {
    // A pattern made only of literals prints them and ignores the value.
    if (!pattern.prefix.empty()) return pattern.prefix;
    std::string text = RealText(value);
    std::replace(text.begin(), text.end(), '.', decimal_separator);
    return text;
  }
  const DecimalDigits digits = ToDecimalDigits(value);
  // NaN and infinities print through RealText, with neither the pattern nor the separator applied.
  if (!digits.finite) return RealText(value);
  std::string integer;
  std::string fraction;
  SplitDigits(digits, integer, fraction);
  RoundDigits(integer, fraction, pattern.fraction_digits);
  FitDigits(integer, fraction, pattern);
  std::string text = pattern.prefix;
  // The sign is decided after rounding and goes after the prefix: "$0.00" with -1.5 gives
  // "$-1.50".
  if (digits.negative && !(AllZero(integer) && AllZero(fraction))) text += '-';
  text += integer;
  if (pattern.has_point) text += decimal_separator;
  text += fraction;
  text += pattern.suffix;
  return text;
}

std::string FormatNumber(double value, std::string_view pattern) {
  return FormatNumber(value, pattern, DecimalSeparator());
}

std::string DecimalFormat(std::int16_t decimals) {
  if (decimals <= 0) return "0";
  return "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

std::string ToPointDecimal(std::string_view text, char decimal_separator) {
  std::string result(text);
  // Only the first occurrence changes: "1,234,5" with ',' gives "1.234,5".
  if (const auto at = result.find(decimal_separator); at != std::string::npos) result[at] = '.';
  return result;
}

std::string ToPointDecimal(std::string_view text) {
  return ToPointDecimal(text, DecimalSeparator());
}

namespace {

std::string TrimDecimalZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (text.size() > 1 && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::string FormatTrimmed(double value, std::string_view pattern) {
  return TrimDecimalZeros(ToPointDecimal(FormatNumber(value, pattern)));
}

std::string FormatTrimmed(std::string_view value_text, std::string_view pattern) {
  const auto value = ParseRegionalNumber(value_text);
  // Unparsed text still has its separator changed and its trailing decimal zeros removed.
  if (!value) return TrimDecimalZeros(ToPointDecimal(value_text));
  return FormatTrimmed(*value, pattern);
}

}  // namespace kenvar::platform
