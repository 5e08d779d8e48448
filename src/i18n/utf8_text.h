#pragma once
// UTF-8 validation for the string tables: a line that is not valid UTF-8 is
// reported instead of being shown as garbage.

#include <string_view>

namespace kenvar::i18n {

bool IsValidUtf8(std::string_view text);

}  // namespace kenvar::i18n
