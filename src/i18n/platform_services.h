#pragma once
// The few platform services the string tables need, in one place so the
// rest of i18n does not care where each comes from.

#include <filesystem>
#include <string>

namespace kenvar::i18n {

// The directory of the running program; empty when it cannot be found.
std::filesystem::path ProgramDirectory();

// The "InstallDirectory" value of the host's "Common" settings key, trimmed.
// (The string tables look there, not in the "Quillon\Settings" installation
// folder that help files use.)
std::filesystem::path CommonInstallDirectory();

// The "DefaultLanguage" value of the host's "Common" settings key.
std::string DefaultLanguageSetting();

// The three-letter code of a language identifier ("ENU" for unknown ones).
std::string LanguageCodeFor(long language);

}  // namespace kenvar::i18n
