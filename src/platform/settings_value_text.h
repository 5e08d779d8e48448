#pragma once
// How the settings store writes a value after "name=": as it stands when it
// reads back unchanged (no control characters, no blanks at either end, no
// leading double quote), otherwise as a double-quoted string with the escapes
// \" \\ \n \r \t and \uXXXX, so that every value, even one with line breaks
// or edge blanks, reads back exactly.

#include <optional>
#include <string>
#include <string_view>

namespace kenvar::platform {

std::string EncodeSettingsValue(std::string_view value);

// The value of the raw text after "=" (already trimmed); no value when a
// quoted text is not well formed.
std::optional<std::string> DecodeSettingsValue(std::string_view raw);

}  // namespace kenvar::platform
