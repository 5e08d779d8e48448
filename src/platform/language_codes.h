#pragma once
// The three-letter language codes of the string tables and help files, by
// Windows language identifier (1033 "ENU", 1031 "DEU", 1041 "JPN", ...).

#include <string_view>

namespace kenvar::platform {

// The code of `language_id`; "ENU" for an identifier not in the table;
// "PIG" for -1 (the pseudo-language used to find untranslated texts).
std::string_view LanguageCodeOf(long language_id);

}  // namespace kenvar::platform
