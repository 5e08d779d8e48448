#include "ipp/number_syntax.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace kenvar::ipp {
namespace {

// Every power of ten up to 1e22 is exact in a double, as is every integer
// up to 2^53: their product or quotient is then rounded once, to the
// nearest double.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr std::uint64_t kLargestExactMantissa = std::uint64_t{1} << 53;
constexpr int kMostAccumulatedDigits = 19;  // fit a std::uint64_t
constexpr int kExponentCap = 100000;        // beyond any double's exponent

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The number in [first, last) by std::from_chars, which knows no "+".
bool FromChars(const char* first, const char* last, double& value) {
  if (*first == '+') ++first;
  const auto [stop, status] = std::from_chars(first, last, value);
  return status == std::errc() && stop == last;
}

// The exponent's digits after "E" and its sign, capped at kExponentCap;
// false when there are none.
bool ReadExponent(const char*& at, const char* end, int& exponent) {
  const bool negative = at != end && *at == '-';
  if (at != end && (*at == '+' || *at == '-')) ++at;
  const char* first = at;
  for (; at != end && IsDigit(*at); ++at)
    exponent = std::min(exponent * 10 + (*at - '0'), kExponentCap);
  if (negative) exponent = -exponent;
  return at != first;
}

}  // namespace

const char* ReadNumber(const char* first, const char* end, double& value) {
  const char* at = first;
  const bool negative = *at == '-';
  if (*at == '+' || *at == '-') ++at;
  std::uint64_t mantissa = 0;  // wraps past kMostAccumulatedDigits; then unused
  int digits = 0;
  int fraction_digits = 0;
  for (; at != end && IsDigit(*at); ++at, ++digits) mantissa = mantissa * 10 + (*at - '0');
  if (at != end && *at == '.') {
    for (++at; at != end && IsDigit(*at); ++at, ++digits, ++fraction_digits) {
      mantissa = mantissa * 10 + (*at - '0');
    }
  }
  if (digits == 0) return nullptr;
  int exponent = 0;
  if (at != end && (*at == 'E' || *at == 'e')) {
    ++at;
    if (!ReadExponent(at, end, exponent)) return nullptr;
  }
  const int power = exponent - fraction_digits;
  if (digits > kMostAccumulatedDigits || mantissa > kLargestExactMantissa ||
      power < -kLargestExactPower || power > kLargestExactPower) {
    return FromChars(first, at, value) ? at : nullptr;
  }
  value = static_cast<double>(mantissa);
  value = power >= 0 ? value * kExactPowersOfTen[power] : value / kExactPowersOfTen[-power];
  if (negative) value = -value;
  return at;
}

}  // namespace kenvar::ipp
