#pragma once
// Reading the host command texts: the keyword, axis lists ("X10,YI-2.5"),
// number lists ("1,2,3,0,0,1,NV") and "@...@" prompts. Numbers always use
// "." whatever the locale.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kenvar::sim {

struct CommandText {
  std::string keyword;  // upper-cased first word ("SU", "QP", "%&17=1")
  std::string rest;     // after the first blank, as written, trimmed
};
CommandText SplitCommand(std::string_view text);
// Whether the text's first word is `keyword` (upper case), in any case.
bool HasKeyword(std::string_view text, std::string_view keyword);

std::string Upper(std::string_view text);
std::string Trim(std::string_view text);

// One axis of a move or touch: letter X, Y, Z or W, incremental when "I"
// follows the letter.
struct AxisValue {
  char axis = 'X';
  bool incremental = false;
  double value = 0;
};
// "X10,YI-2.5,W90": empty result when any item is malformed or repeated.
std::optional<std::vector<AxisValue>> ParseAxes(std::string_view text);

// Comma-separated numbers; nullopt when any item is not a number.
std::optional<std::vector<double>> ParseNumbers(std::string_view text);
// Exactly `numbers.size()` comma-separated numbers into `numbers`; false
// when there are more or fewer, or any item is not a number.
bool ParseNumbersInto(std::string_view text, std::span<double> numbers);
template <std::size_t Count>
std::optional<std::array<double, Count>> ParseNumberArray(std::string_view text) {
  std::array<double, Count> numbers{};
  if (!ParseNumbersInto(text, numbers)) return std::nullopt;
  return numbers;
}
// A whole-text number with "."; nullopt otherwise.
std::optional<double> ParseNumber(std::string_view text);

// The texts between "@" pairs, in order: "@DPR@,@Take a point@" gives
// {"DPR", "Take a point"}; nullopt when an "@" is left unpaired.
std::optional<std::vector<std::string>> ParsePrompts(std::string_view text);

}  // namespace kenvar::sim
