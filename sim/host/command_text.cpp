/*
 * Splits host command text into an upper-cased keyword and the trimmed rest, and parses arguments:
 * numbers with "." as decimal point, comma lists, axis lists and "@"-delimited prompts. Each
 * parser returns nullopt or false as soon as one item is bad, never a partial result.
 */
#include "sim/host/command_text.h"

#include <algorithm>
#include <cctype>

#include "platform/number_text.h"
#include "platform/text_util.h"

namespace kenvar::sim {

std::string Upper(std::string_view text) {
  return platform::ToUpperAscii(text);
}

std::string Trim(std::string_view text) {
  return std::string(platform::TrimWhitespace(text));
}

namespace {

// Only a blank ends the word; with no blank, find gives npos and the whole text is the word.
std::string_view FirstWord(std::string_view trimmed) {
  return trimmed.substr(0, trimmed.find(' '));
}

}  // namespace

CommandText SplitCommand(std::string_view text) {
  const std::string_view trimmed = platform::TrimWhitespace(text);
  const std::string_view keyword = FirstWord(trimmed);
  if (keyword.size() == trimmed.size()) return {Upper(trimmed), {}};
  // The rest skips the separating blank and is trimmed but not upper-cased: "su  x10" gives {"SU",
  // "x10"}.
  return {Upper(keyword), Trim(trimmed.substr(keyword.size() + 1))};
}

bool HasKeyword(std::string_view text, std::string_view keyword) {
  return platform::EqualsIgnoreCase(FirstWord(platform::TrimWhitespace(text)), keyword);
}

std::optional<double> ParseNumber(std::string_view text) {
  return platform::ParseNumber(text, '.');
}

std::optional<std::vector<double>> ParseNumbers(std::string_view text) {
  std::vector<double> numbers;
  const bool all = platform::ForEachCommaField(text, [&numbers](std::string_view item) {
    const auto number = ParseNumber(item);
    if (number) numbers.push_back(*number);
    return number.has_value();
  });
  if (!all) return std::nullopt;
  return numbers;
}

bool ParseNumbersInto(std::string_view text, std::span<double> numbers) {
  std::size_t count = 0;
  const bool all = platform::ForEachCommaField(text, [&](std::string_view item) {
    // An item beyond the span's size stops the walk and fails; fewer items fail through the count
    // check below.
    if (count == numbers.size()) return false;
    const auto number = ParseNumber(item);
    if (number) numbers[count++] = *number;
    return number.has_value();
  });
  return all && count == numbers.size();
}

std::optional<std::vector<AxisValue>> ParseAxes(std::string_view text) {
  std::vector<AxisValue> axes;
  std::string seen;
  for (const auto raw : platform::SplitAtCommas(text)) {
    const std::string item = Upper(Trim(raw));
    if (item.empty() || std::string_view("XYZW").find(item[0]) == std::string_view::npos) {
      return std::nullopt;
    }
    // A repeated letter fails the whole list, as in "X1,X2".
    if (seen.find(item[0]) != std::string::npos) return std::nullopt;
    seen += item[0];
    AxisValue axis{item[0], item.size() > 1 && item[1] == 'I', 0};
    // For "YI-2.5" the number starts after "YI", giving incremental −2.5; for "Y-2.5" it starts
    // after "Y".
    const auto number = ParseNumber(std::string_view(item).substr(axis.incremental ? 2 : 1));
    if (!number) return std::nullopt;
    axis.value = *number;
    axes.push_back(axis);
  }
  return axes;
}

std::optional<std::vector<std::string>> ParsePrompts(std::string_view text) {
  std::vector<std::string> prompts;
  std::size_t start = 0;
  // Text outside "@" pairs is ignored, and text with no "@" gives an empty list; "@a@,@b" fails on
  // the unpaired last "@".
  while ((start = text.find('@', start)) != std::string_view::npos) {
    const auto end = text.find('@', start + 1);
    if (end == std::string_view::npos) return std::nullopt;
    prompts.emplace_back(text.substr(start + 1, end - start - 1));
    start = end + 1;
  }
  return prompts;
}

}  // namespace kenvar::sim
