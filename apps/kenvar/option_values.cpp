/*
 * Checks option values the way the dialogs' boxes accept them. TakeNumber parses with from_chars,
 * checks the range and rewrites the value in fixed decimal. TakeMinusTolerance drops a leading
 * minus before calling TakeNumber. Fields splits text at commas, and OneOf matches a value against
 * a fixed list. Each checking function returns an empty string when it accepts, or a message
 * saying why not, and leaves its output unchanged when it refuses.
 */
#include "option_values.h"

#include <charconv>
#include <cmath>

#include "platform/number_text.h"
#include "platform/text_util.h"

namespace kenvar::app {
namespace {

// A plain decimal longer than this (1e-30 written out) is no box's entry.
constexpr std::size_t kLongestPlainNumber = platform::kMaxNumberTextLength;

// A leading '+' is skipped because from_chars does not accept one. "+" alone or "" leaves first
// equal to last and is refused. Exponents such as "1e3" are accepted.
std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

std::string RangeText(NumberRange range) {
  return platform::RealText(range.low) + " to " + platform::RealText(range.high);
}

}  // namespace

std::string TakeNumber(const std::string& text, NumberRange range, std::string& typed) {
  const auto value = ParseNumber(text);
  // from_chars accepts "inf" and "nan", so the isfinite test is what refuses them.
  if (!value || !std::isfinite(*value) || *value < range.low || *value > range.high) {
    return "\"" + text + "\" is not a number from " + RangeText(range);
  }
  // to_chars with a format but no precision writes the shortest digits that read back to the same
  // value, in fixed form: 1e-9 becomes "0.000000001". A conversion error is refused together with
  // the too-long case.
  char buffer[400];
  // -0.0 compares equal to 0, so it is replaced by +0.0 and written as "0".
  const double plain = *value == 0 ? 0.0 : *value;  // no "-0"
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, plain, std::chars_format::fixed);
  const std::string digits(buffer, written.ptr);
  if (written.ec != std::errc() || digits.size() > kLongestPlainNumber) {
    return "\"" + text + "\" has more digits than a box takes";
  }
  typed = digits;
  return {};
}

std::string TakeMinusTolerance(const std::string& text, std::string& typed) {
  // The size test leaves "-" alone unstripped, so it fails as a number. "-0.05" becomes "0.05",
  // while "--0.05" becomes "-0.05" and is refused as below 0.
  const bool signed_minus = text.size() > 1 && text[0] == '-';
  return TakeNumber(signed_minus ? text.substr(1) : text, kTolerance, typed);
}

std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  for (const auto field : platform::SplitAtCommas(text)) fields.emplace_back(field);
  return fields;
}

std::string OneOf(std::string& field, const std::string& value,
                  std::initializer_list<const char*> allowed, const std::string& what) {
  std::string list;
  for (const char* name : allowed) {
    if (value == name) {
      field = value;
      return {};
    }
    // The list of allowed names is built while comparing. On no match it holds every name, for
    // example "--status is pass|fail, not "x"".
    if (!list.empty()) list += '|';
    list += name;
  }
  return what + " is " + list + ", not \"" + value + "\"";
}

}  // namespace kenvar::app
