#include "pointfiles/file_number.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cmath>

namespace kenvar::pointfiles {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view SkipLeadingBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

struct Scanned {
  double value = 0;
  std::size_t length = 0;  // characters taken; 0 when there is no number
};

// Reads the longest number at the start of `text` (no blanks before it).
Scanned ScanNumber(std::string_view text) {
  std::size_t start = 0;
  if (!text.empty() && text[0] == '+') start = 1;  // fast_float takes "-" only
  const std::string_view body = text.substr(start);
  const std::size_t sign = (start == 0 && !body.empty() && body[0] == '-') ? 1 : 0;
  // "inf", "nan" and a second sign are not numbers in a point file.
  if (body.size() <= sign || !(IsDigit(body[sign]) || body[sign] == '.')) return {};
  Scanned scanned;
  auto result = fast_float::from_chars(body.data(), body.data() + body.size(), scanned.value);
  if (result.ec != std::errc()) return {};
  std::size_t end = static_cast<std::size_t>(result.ptr - body.data());
  // A D exponent: parse again with it spelled E (rare, so a copy is fine).
  if (end < body.size() && end + 1 < 64 && (body[end] == 'D' || body[end] == 'd')) {
    char buffer[64];  // longer numbers are not written with a D exponent
    const std::size_t n = std::min(body.size(), sizeof buffer);
    std::copy_n(body.data(), n, buffer);
    buffer[end] = 'E';
    double value = 0;
    auto again = fast_float::from_chars(buffer, buffer + n, value);
    if (again.ec == std::errc() && static_cast<std::size_t>(again.ptr - buffer) > end + 1) {
      scanned.value = value;
      end = static_cast<std::size_t>(again.ptr - buffer);
    }
  }
  scanned.length = start + end;
  return scanned;
}

}  // namespace

std::size_t ScanNumberPrefix(std::string_view text, double& value) {
  const Scanned scanned = ScanNumber(text);
  if (scanned.length != 0) value = scanned.value;
  return scanned.length;
}

NumberStatus ParseFileNumber(std::string_view text, double& value) {
  text = SkipLeadingBlanks(text);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  const Scanned scanned = ScanNumber(text);
  if (scanned.length == 0 || scanned.length != text.size()) return NumberStatus::kNotANumber;
  if (!std::isfinite(scanned.value)) return NumberStatus::kOverflow;
  value = scanned.value;
  return NumberStatus::kOk;
}

}  // namespace kenvar::pointfiles
