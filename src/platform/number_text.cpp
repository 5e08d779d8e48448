/*
 * Turns doubles into text in four styles and text back into doubles. ToDecimalDigits is the one
 * digit generator: it tries a fast long double scaling path, falls back to std::to_chars, then
 * drops trailing zeros. WriteNumberText writes the sign or leading blank, then the exponent or
 * fixed form, using the TextShape of the style; NumberText wraps that in a string. The reverse
 * direction has two paths: ScanNumberInRange and ScanNumber take a leading number with "." through
 * fast_float, and ParseNumber demands the whole trimmed text. Only the kRegional style and
 * ParseRegionalNumber read the locale.
 */
#include "platform/number_text.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/number_locale.h"
#include "platform/text_util.h"

namespace kenvar::platform {
namespace {

// Digits kept per value; it also sets the to_chars precision (one digit before the point plus 14
// after) and the exponent at which WriteNumberText switches to the exponent form.
constexpr int kSignificantDigits = 15;

// leading_blank puts a space before a value that is not negative; leading_zero puts "0" before the
// separator of a value below 1.
struct TextShape {
  bool leading_blank;
  bool leading_zero;
  char separator;
};

// kReal and any value outside the enum reach the return after the switch. kRegional asks
// DecimalSeparator() on every call.
TextShape ShapeOf(NumberTextStyle style) {
  switch (style) {
    case NumberTextStyle::kRecord:
      return {false, false, '.'};
    case NumberTextStyle::kPlain:
      return {true, false, '.'};
    case NumberTextStyle::kRegional:
      return {false, true, DecimalSeparator()};
    case NumberTextStyle::kReal:
      break;
  }
  return {false, true, '.'};
}

// Digits "15" with exponent 20 give "1.5E+20"; the single digit "1" with exponent -5 gives
// "1E-05", padded to two exponent digits. A double's decimal exponent has at most three digits,
// which fit the four characters given to to_chars.
char* WriteExponentForm(char* out, const DecimalDigits& digits, char separator) {
  *out++ = digits.digits[0];
  if (digits.count > 1) {
    *out++ = separator;
    std::memcpy(out, digits.digits + 1, static_cast<std::size_t>(digits.count - 1));
    out += digits.count - 1;
  }
  *out++ = 'E';
  *out++ = digits.exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(digits.exponent);
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 4, magnitude).ptr;
}

// Digits "5" with exponent -2 give optional "0", the separator, one padding "0" from the loop,
// then "5": "0.05" or ".05". Digits "12" with exponent 3 pad to "1200"; digits "123456789" with
// exponent 5 split after six as "123456.789".
char* WriteFixedForm(char* out, const DecimalDigits& digits, const TextShape& shape) {
  if (digits.exponent < 0) {
    if (shape.leading_zero) *out++ = '0';
    *out++ = shape.separator;
    for (int i = -1; i > digits.exponent; --i) *out++ = '0';
    std::memcpy(out, digits.digits, static_cast<std::size_t>(digits.count));
    return out + digits.count;
  }
  const int integer_digits = digits.exponent + 1;
  for (int i = 0; i < integer_digits; ++i) *out++ = i < digits.count ? digits.digits[i] : '0';
  if (digits.count > integer_digits) {
    *out++ = shape.separator;
    const auto rest = static_cast<std::size_t>(digits.count - integer_digits);
    std::memcpy(out, digits.digits + integer_digits, rest);
    out += rest;
  }
  return out;
}

// A lone separator, or one followed by a non-digit, is not a number.
bool StartsNumber(std::string_view text, char decimal_separator) {
  if (text.empty()) return false;
  if (text[0] >= '0' && text[0] <= '9') return true;
  return text[0] == decimal_separator && text.size() > 1 && text[1] >= '0' && text[1] <= '9';
}

// Reads an optional sign; returns true for "-".
bool TakeSign(std::string_view& text) {
  // Only one sign is taken: "--1" leaves "-1", which StartsNumber then rejects.
  if (text.empty() || (text[0] != '-' && text[0] != '+')) return false;
  const bool negative = text[0] == '-';
  text.remove_prefix(1);
  return negative;
}

// "d.dddddddddddddde+XXX": 15 significant digits, correctly rounded.
void FifteenDigitsByText(double size, DecimalDigits& result) {
  char text[kMaxNumberTextLength];
  const auto end = std::to_chars(text, text + sizeof text, size, std::chars_format::scientific,
                                 kSignificantDigits - 1)
                       .ptr;
  // The text is "d.dddddddddddddde±XX": index 1 is the point, indices 2..15 are the other 14
  // digits, index 16 is 'e' and index 17 the exponent sign. Zero gives fifteen '0' digits and
  // exponent 0, which ToDecimalDigits cuts to "0".
  result.digits[0] = text[0];
  std::memcpy(result.digits + 1, text + 2, kSignificantDigits - 1);
  result.count = kSignificantDigits;
  const char* exponent_text = text + kSignificantDigits + 2;  // after 'e'
  const bool exponent_negative = *exponent_text == '-';
  std::from_chars(exponent_text + 1, end, result.exponent);
  if (exponent_negative) result.exponent = -result.exponent;
}

// Powers of ten a long double of 64 mantissa bits holds exactly.
constexpr int kMaxExactPower = 27;
// Built at compile time: 10^0 through 10^27, each from the one before.
constexpr std::array<long double, kMaxExactPower + 1> kExactPowers = [] {
  std::array<long double, kMaxExactPower + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// The same digits, about twice as fast, for the sizes measurements have:
// the size times 10^(14 - exponent) is computed with one rounding of a
// 64-bit mantissa (an error below 6e-5 at 1e15) and rounded to an integer of
// 15 digits. Declines (false) outside 1e-12 .. 1e20, near a power of ten and
// within 1e-4 of a half, where that error could change the result.
bool FifteenDigitsByScaling(double size, DecimalDigits& result) {
  // Where long double has fewer than 64 mantissa bits, this path always declines and
  // FifteenDigitsByText does all the work.
  if constexpr (std::numeric_limits<long double>::digits < 64) return false;
  if (!(size >= 1e-12 && size < 1e20)) return false;
  // floor(log10(size)) or one less, from the binary exponent.
  int exponent = (std::ilogb(size) * 1233) >> 12;
  long double scaled = 0;
  // Two attempts are enough because the estimate is at most one too low.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int scale = kSignificantDigits - 1 - exponent;
    if (scale > kMaxExactPower || scale < -kMaxExactPower) return false;
    scaled = scale >= 0 ? size * kExactPowers[static_cast<std::size_t>(scale)]
                        : size / kExactPowers[static_cast<std::size_t>(-scale)];
    if (scaled < 1e15L) break;
    ++exponent;
  }
  // Continuing the 1000 example, 1e14 fails this test and the text path takes over. A value such
  // as 1e15 - 0.3 would round to 1e15, which has 16 digits and would not fit.
  if (!(scaled >= 1e14L + 1 && scaled <= 1e15L - 1)) return false;
  // Rounded in the current mode (no costly switch to truncation); any mode
  // gives the nearest integer once halves are declined.
  const long long nearest = std::llrint(scaled);
  // A fraction like 0.49995 is 0.49995 from its nearest integer, more than 0.4999, so the value is
  // declined.
  if (std::fabs(scaled - static_cast<long double>(nearest)) > 0.5L - 1e-4L) return false;
  // nearest has exactly 15 digits here, so this fills digits[0..14] and digits[15] keeps its zero.
  std::to_chars(result.digits, result.digits + kSignificantDigits, nearest);
  result.count = kSignificantDigits;
  result.exponent = exponent;
  return true;
}

}  // namespace

DecimalDigits ToDecimalDigits(double value) {
  DecimalDigits result;
  // A non-finite value keeps count 0 and only records its sign.
  if (!std::isfinite(value)) {
    result.finite = false;
    result.negative = std::signbit(value);
    return result;
  }
  const double size = std::fabs(value);
  if (!FifteenDigitsByScaling(size, result)) FifteenDigitsByText(size, result);
  while (result.count > 1 && result.digits[result.count - 1] == '0') --result.count;
  const bool zero = result.count == 1 && result.digits[0] == '0';
  // Clearing the sign for zero makes -0.0 print as "0".
  result.negative = std::signbit(value) && !zero;
  return result;
}

std::size_t WriteNumberText(char (&buffer)[kMaxNumberTextLength], double value,
                            NumberTextStyle style) {
  const TextShape shape = ShapeOf(style);
  const DecimalDigits digits = ToDecimalDigits(value);
  char* out = buffer;
  if (digits.negative) {
    *out++ = '-';
  } else if (shape.leading_blank) {
    *out++ = ' ';
  }
  // The sign or blank is already written, so infinities give "-Infinity" or "Infinity" ("
  // Infinity" in the plain style).
  if (!digits.finite) {
    const std::string_view word = std::isnan(value) ? "NaN" : "Infinity";
    out = std::copy(word.begin(), word.end(), out);
    return static_cast<std::size_t>(out - buffer);
  }
  // Exponent below -4 means below 0.0001; exponent 15 or more means from 1E+15 on. Fixed form
  // therefore never needs more than 15 integer digits.
  const bool exponent_form = digits.exponent < -4 || digits.exponent >= kSignificantDigits;
  out = exponent_form ? WriteExponentForm(out, digits, shape.separator)
                      : WriteFixedForm(out, digits, shape);
  return static_cast<std::size_t>(out - buffer);
}

std::string NumberText(double value, NumberTextStyle style) {
  char buffer[kMaxNumberTextLength];
  return std::string(buffer, WriteNumberText(buffer, value, style));
}

// Only spaces and tabs are skipped. Blank or non-numeric text gives the value 0, not an empty
// result; text after the number is ignored by fast_float.
std::optional<double> ScanNumberInRange(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return 0.0;
  text.remove_prefix(first);
  const bool negative = TakeSign(text);
  if (!StartsNumber(text, '.')) return 0.0;
  double value = 0.0;
  const auto result = fast_float::from_chars(text.data(), text.data() + text.size(), value);
  // Too small to hold rounds to 0; too large (infinite) has no value.
  if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range) return 0.0;
  if (!std::isfinite(value)) return std::nullopt;
  // Any other out-of-range result that is not zero gives no value.
  if (result.ec == std::errc::result_out_of_range && value != 0.0) return std::nullopt;
  return negative ? -value : value;
}

// Turns the "no value" case into 0, so ScanNumber never fails.
double ScanNumber(std::string_view text) {
  return ScanNumberInRange(text).value_or(0.0);
}

std::optional<double> ParseNumber(std::string_view text, char decimal_separator) {
  text = TrimBlanks(text);
  const bool negative = TakeSign(text);
  // The given separator is used if it appears anywhere; otherwise "." is. With ",": "1,5" and
  // "1.5" both give 1.5, but in "1.234,5" the "," is chosen, parsing stops at ".", and ptr != end
  // gives no value.
  const char separator =
      text.find(decimal_separator) != std::string_view::npos ? decimal_separator : '.';
  if (!StartsNumber(text, separator)) return std::nullopt;
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto result = fast_float::from_chars_advanced(
      text.data(), end, value,
      fast_float::parse_options{fast_float::chars_format::general, separator});
  // The whole trimmed text must be consumed, and infinite or overflowing results are refused.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::optional<double> ParseRegionalNumber(std::string_view text) {
  return ParseNumber(text, DecimalSeparator());
}

}  // namespace kenvar::platform
