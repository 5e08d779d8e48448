#include "results/number_text.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kenvar::results {
namespace {

constexpr int kDecimals = 10;
constexpr double kScale = 1e10;  // 10^kDecimals, exact in a double
constexpr std::int64_t kIntegerScale = 10'000'000'000;
// Below this the scaled value stays under 2^50, where its rounding error is
// at most 1/16 and the test below is exact.
constexpr double kQuickLimit = 1e5;

// Writes `digits` decimal digits of `value`, leading zeros included.
char* WriteDigits(char* out, std::uint64_t value, int digits) {
  for (int i = digits - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return out + digits;
}

char* WriteInteger(char* out, std::uint64_t value) {
  char digits[20];
  char* first = digits + sizeof(digits);
  do {
    *--first = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  const std::size_t count = static_cast<std::size_t>(digits + sizeof(digits) - first);
  std::memcpy(out, first, count);
  return out + count;
}

// The value in units of 1e-10, rounded to the nearest, when that can be told
// exactly from the scaled double and its rounding error (a value halfway
// between two, or too large, is left to fmt).
bool ScaledExactly(double value, std::int64_t& scaled) {
  if (!(std::fabs(value) < kQuickLimit)) return false;  // NaN too
  const double product = value * kScale;
  const double error = std::fma(value, kScale, -product);  // value * kScale - product, exactly
  const double nearest = std::nearbyint(product);
  const double rest = (product - nearest) + error;  // the exact rest, rounded monotonically
  if (rest == 0.5 || rest == -0.5) return false;
  scaled = static_cast<std::int64_t>(nearest) + (rest > 0.5 ? 1 : 0) - (rest < -0.5 ? 1 : 0);
  return true;
}

// fmt's exact decimal expansion, rounded to ten decimals, then trimmed.
char* WriteByFmt(char* out, double value) {
  char* end = fmt::format_to_n(out, kMaxNumberTextLength, "{:.10f}", value).out;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  if (end - out == 2 && out[0] == '-' && out[1] == '0') {
    out[0] = '0';
    return out + 1;
  }
  return end;
}

}  // namespace

char* WriteNumber(char* out, double value) {
  std::int64_t scaled = 0;
  if (!ScaledExactly(value, scaled)) return WriteByFmt(out, value);
  if (scaled < 0) *out++ = '-';
  const std::uint64_t magnitude = static_cast<std::uint64_t>(scaled < 0 ? -scaled : scaled);
  out = WriteInteger(out, magnitude / kIntegerScale);
  std::uint64_t decimals = magnitude % kIntegerScale;
  if (decimals == 0) return out;
  int count = kDecimals;
  for (; decimals % 10 == 0; decimals /= 10) --count;
  *out++ = '.';
  return WriteDigits(out, decimals, count);
}

void AppendNumber(std::string& out, double value) {
  char text[kMaxNumberTextLength];
  out.append(text, WriteNumber(text, value));
}

std::string NumberText(double value) {
  std::string text;
  AppendNumber(text, value);
  return text;
}

}  // namespace kenvar::results
