/*
 * Implements Value's conversions by testing which alternative the variant holds, in the order
 * bool, long, double, text; Null falls through to false, empty text or 0. Text counts as a number
 * only when, after trimming blanks, all of it parses as a locale-independent number. Doubles print
 * through std::to_chars, so they never pick up a locale's decimal comma.
 */
#include "host/value.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/text_util.h"

namespace kenvar::host {
namespace {

// Succeeds only when the trimmed text is non-empty and the parser consumes every character: "1.5x"
// fails because ptr stops at the x, and blank-only text fails before any parsing.
bool ParseNumber(const std::string& text, double& out) {
  const std::string trimmed(platform::TrimBlanks(text));
  if (trimmed.empty()) return false;
  const char* end = trimmed.data() + trimmed.size();
  const auto result = fast_float::from_chars(trimmed.data(), end, out);
  return result.ec == std::errc() && result.ptr == end;
}

// to_chars with no format gives the shortest text that reads back to the same double, so 0.1 gives
// "0.1" and 2.0 gives "2"; 64 characters are enough for any double.
std::string NumberText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

bool Value::AsBool() const {
  if (const auto* b = std::get_if<bool>(&data_)) return *b;
  if (const auto* l = std::get_if<long>(&data_)) return *l != 0;
  if (const auto* d = std::get_if<double>(&data_)) return *d != 0.0;
  if (const auto* s = std::get_if<std::string>(&data_)) {
    // Trimmed and lowered so " TRUE " counts as true; "false" matches nothing here and fails the
    // number parse, so it gives false like any other non-number.
    const std::string lower = platform::ToLowerAscii(platform::TrimBlanks(*s));
    if (lower == "true") return true;
    double number = 0;
    return ParseNumber(lower, number) && number != 0.0;
  }
  return false;
}

std::string Value::AsText() const {
  if (const auto* b = std::get_if<bool>(&data_)) return *b ? "True" : "False";
  if (const auto* l = std::get_if<long>(&data_)) return std::to_string(*l);
  if (const auto* d = std::get_if<double>(&data_)) return NumberText(*d);
  if (const auto* s = std::get_if<std::string>(&data_)) return *s;
  return {};
}

double Value::AsDouble() const {
  if (const auto* b = std::get_if<bool>(&data_)) return *b ? -1.0 : 0.0;  // host truth is -1
  if (const auto* l = std::get_if<long>(&data_)) return static_cast<double>(*l);
  if (const auto* d = std::get_if<double>(&data_)) return *d;
  double number = 0;
  // Text that fails ParseNumber, including blank text, falls through to 0.
  if (const auto* s = std::get_if<std::string>(&data_); s && ParseNumber(*s, number)) return number;
  return 0.0;
}

}  // namespace kenvar::host
