#pragma once
// Small text helpers shared by the platform layer.

#include <cstddef>
#include <string>
#include <string_view>

namespace kenvar::platform {

// Without leading and trailing blanks (spaces and tabs).
std::string_view TrimBlanks(std::string_view text);

// ASCII case-insensitive comparison, as the settings store and the
// initialisation files match their names.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
std::string ToUpperAscii(std::string_view text);

// At most `max_characters` UTF-8 characters of `text` (never a part of one).
std::string_view CutToCharacters(std::string_view text, std::size_t max_characters);

// Every non-overlapping occurrence of `find` replaced, searching left to
// right, case-sensitive; an empty `find` changes nothing.
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement);

// Appends `text` in double quotes with JSON escapes (\" \\ \n \r \t and
// \u00XX for other control characters); UTF-8 passes through unchanged.
void AppendQuotedText(std::string& out, std::string_view text);

}  // namespace kenvar::platform
