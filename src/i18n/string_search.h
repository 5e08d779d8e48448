#pragma once
// Where the string tables live. A table is found by its language and range
// below a search folder, e.g. <folder>/strings/ENU/ENU113000.txt for string
// 113020 in English, and the folders are searched in order: the program's own
// directory, then the Bin folder of the host installation.

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace kenvar::i18n {

// The first number of the range of a thousand that holds `number`.
constexpr long RangeBase(long number) {
  return number / 1000 * 1000;
}

// The table's path below a search folder.
std::filesystem::path StringTablePath(std::string_view language_code, long range_base);

using SearchFolders = std::vector<std::filesystem::path>;
using SearchFoldersProvider = std::function<SearchFolders()>;

// The program's directory, then the "InstallDirectory" of the host's "Common"
// settings key followed by "Bin" (left out while that value is empty).
SearchFolders DefaultStringSearchFolders();

}  // namespace kenvar::i18n
