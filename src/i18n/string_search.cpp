/*
 * Builds the path of a table below a search folder and the default folder list. Example: language
 * "ENU" and base 113000 give strings/ENU/ENU113000.txt; {:05d} pads small bases, so base 0 gives
 * ENU00000.txt.
 */
#include "i18n/string_search.h"

#include <fmt/format.h>

#include <string>

#include "i18n/platform_services.h"

namespace kenvar::i18n {

std::filesystem::path StringTablePath(std::string_view language_code, long range_base) {
  const std::string language(language_code);
  return std::filesystem::path("strings") / language /
         fmt::format("{}{:05d}.txt", language, range_base);
}

SearchFolders DefaultStringSearchFolders() {
  SearchFolders folders;
  // Folders that come back empty are left out.
  if (auto program = ProgramDirectory(); !program.empty()) folders.push_back(std::move(program));
  if (auto install = CommonInstallDirectory(); !install.empty()) {
    folders.push_back(install / "Bin");
  }
  return folders;
}

}  // namespace kenvar::i18n
