#include "sim/output/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "platform/number_text.h"

namespace kenvar::sim::output {
namespace {

constexpr int kFullDigits = 15;

void AppendStyle(std::string& out, double value, platform::NumberTextStyle style) {
  char buffer[platform::kMaxNumberTextLength];
  out.append(buffer, platform::WriteNumberText(buffer, value, style));
}

// Fewer digits than the conversions give, for records of a fixed width.
void AppendFewerDigits(std::string& out, double value, int digits) {
  if (value == 0) value = 0;  // no "-0"
  std::array<char, 64> buf{};
  auto [end, ec] =
      std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, digits);
  for (const char* c = buf.data(); c != end; ++c) out.push_back(*c == 'e' ? 'E' : *c);
}

// The digit of `digits` at the place 10^place ('0' beyond the ones it has).
char DigitAt(const platform::DecimalDigits& digits, int place) {
  const int index = digits.exponent - place;
  return index >= 0 && index < digits.count ? digits.digits[index] : '0';
}

// Adds one at the last digit of `text` (all digits); false when it carries
// out of the first.
bool AddOneAtEnd(std::string& text, size_t first) {
  for (size_t at = text.size(); at-- > first;) {
    if (text[at] != '9') {
      ++text[at];
      return true;
    }
    text[at] = '0';
  }
  return false;
}

}  // namespace

void AppendPlain(std::string& out, double value) {
  AppendStyle(out, value, platform::NumberTextStyle::kPlain);
}

void AppendPlainTriple(std::string& out, double a, double b, double c) {
  AppendPlain(out, a);
  out.push_back(',');
  AppendPlain(out, b);
  out.push_back(',');
  AppendPlain(out, c);
}

void AppendCompact(std::string& out, double value, int digits) {
  if (digits >= kFullDigits) {
    AppendStyle(out, value, platform::NumberTextStyle::kReal);
  } else {
    AppendFewerDigits(out, value, digits);
  }
}

// The value taken to 15 significant digits, rounded half away from zero at
// the last decimal, at least one integer digit, "-" only when something
// other than zero remains: the pattern "###0.000" (platform/number_format.h)
// written straight into `out`.
void AppendFixed(std::string& out, double value, int decimals) {
  const platform::DecimalDigits digits = platform::ToDecimalDigits(value);
  if (!digits.finite) {
    AppendStyle(out, value, platform::NumberTextStyle::kReal);
    return;
  }
  const size_t sign_at = out.size();
  if (digits.negative) out.push_back('-');
  const size_t first = out.size();
  // The integer digits from the highest place (none below 1), then the decimals.
  for (int place = std::max(digits.exponent, 0); place > -1 - decimals; --place) {
    out.push_back(DigitAt(digits, place));
  }
  if (DigitAt(digits, -1 - decimals) >= '5' && !AddOneAtEnd(out, first)) {
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(first), '1');
  }
  const size_t integer_end = out.size() - static_cast<size_t>(decimals);
  size_t leading = first;
  while (leading + 1 < integer_end && out[leading] == '0') ++leading;
  out.erase(first, leading - first);
  if (digits.negative && out.find_first_not_of('0', first) == std::string::npos) {
    out.erase(sign_at, 1);
  }
  if (decimals > 0) out.insert(out.end() - decimals, '.');
}

}  // namespace kenvar::sim::output
