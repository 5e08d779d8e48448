#include "sim/output/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace kenvar::sim::output {
namespace {

// Large enough for any double in fixed notation with ten decimals.
using Chars = std::array<char, 400>;

int SignificantDigits(const char* first, const char* last) {
  int digits = 0;
  bool leading = true;
  for (const char* c = first; c != last; ++c) {
    if (*c < '0' || *c > '9') continue;
    if (leading && *c == '0') continue;
    leading = false;
    ++digits;
  }
  return digits;
}

void AppendUpper(std::string& out, const char* first, const char* last) {
  for (const char* c = first; c != last; ++c) out.push_back(*c == 'e' ? 'E' : *c);
}

// Shortest round-trip text is what %.{digits}g gives whenever it needs no more
// digits than that and lies in %g's fixed range; it is several times faster.
void AppendGeneral(std::string& out, double value, int digits) {
  if (value == 0) value = 0;  // no "-0"
  Chars buf;
  const double magnitude = std::fabs(value);
  if (value == 0 || (magnitude >= 1e-4 && magnitude < 1e15)) {
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
    if (ec == std::errc{} && SignificantDigits(buf.data(), end) <= digits) {
      out.append(buf.data(), end);
      return;
    }
  }
  auto [end, ec] =
      std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, digits);
  AppendUpper(out, buf.data(), end);
}

}  // namespace

void AppendPlain(std::string& out, double value) {
  if (!std::signbit(value) || value == 0) out.push_back(' ');
  AppendGeneral(out, value, 15);
}

void AppendPlainTriple(std::string& out, double a, double b, double c) {
  AppendPlain(out, a);
  out.push_back(',');
  AppendPlain(out, b);
  out.push_back(',');
  AppendPlain(out, c);
}

void AppendCompact(std::string& out, double value, int digits) {
  AppendGeneral(out, value, digits);
}

void AppendFixed(std::string& out, double value, int decimals) {
  Chars buf;
  auto [end, ec] =
      std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
  const char* first = buf.data();
  // A value that rounds to zero is written without its sign.
  if (*first == '-' && SignificantDigits(first, end) == 0) ++first;
  out.append(first, static_cast<size_t>(end - first));
}

}  // namespace kenvar::sim::output
