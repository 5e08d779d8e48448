#include "sim/output/number_text.h"

#include <array>
#include <charconv>
#include <string_view>

#include "platform/number_format.h"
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

std::string FixedPattern(int decimals) {
  return decimals > 0 ? "###0." + std::string(static_cast<size_t>(decimals), '0') : "###0";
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

void AppendFixed(std::string& out, double value, int decimals) {
  static const std::string kTenDecimals = FixedPattern(10);
  out.append(
      platform::FormatNumber(value, decimals == 10 ? kTenDecimals : FixedPattern(decimals), '.'));
}

}  // namespace kenvar::sim::output
