#pragma once
// Small text helpers shared by the platform layer.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kenvar::platform {

// The text's trims, each named by what it removes at both ends:
// blanks are spaces and tabs, spaces only spaces, white space also line ends.
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimSpaces(std::string_view text);
std::string_view TrimWhitespace(std::string_view text);

// Case-insensitive comparison of ASCII letters (other bytes compare as they
// are), as the legacy toolkit and the settings matched names and keys.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
// <0, 0, >0 as `a` sorts before, with or after `b` without regard to case.
int CompareIgnoreCase(std::string_view a, std::string_view b);
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);

// Calls `field` with each field between the commas, as it stands (one field
// without a comma), until it returns false; whether every call returned true.
template <typename Field>
bool ForEachCommaField(std::string_view text, Field field) {
  for (std::size_t start = 0;;) {
    const auto comma = text.find(',', start);
    if (!field(text.substr(start, comma - start))) return false;
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}
// The fields between the commas, as they stand (one field without a comma).
std::vector<std::string_view> SplitAtCommas(std::string_view text);

// At most `max_characters` UTF-8 characters of `text` (never a part of one).
std::string_view CutToCharacters(std::string_view text, std::size_t max_characters);

// Every non-overlapping occurrence of `find` replaced, searching left to
// right, case-sensitive; an empty `find` changes nothing.
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement);

// Appends `text` in double quotes with JSON escapes (\" \\ \n \r \t and
// \u00XX for other control characters); UTF-8 passes through unchanged.
void AppendQuotedText(std::string& out, std::string_view text);

}  // namespace kenvar::platform
