#pragma once
// Small UTF-8 helpers for the string tables: texts are counted in characters
// (code points), as the legacy tables counted them, not in bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace kenvar::i18n {

bool IsValidUtf8(std::string_view text);

// The first `max_characters` characters of a valid UTF-8 text.
std::string TruncateCharacters(std::string_view text, std::size_t max_characters);

}  // namespace kenvar::i18n
