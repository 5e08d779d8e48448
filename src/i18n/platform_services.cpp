/*
 * Thin wrappers that give the string tables the program directory, two trimmed values from the
 * host's "Common" settings, and language codes, all taken from the platform layer.
 */
#include "i18n/platform_services.h"

#include "platform/language_codes.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "platform/text_util.h"

namespace kenvar::i18n {

namespace {

// A value of the host installation's "Common" key, trimmed; empty when unset.
std::string CommonSetting(std::string_view name) {
  const auto value = platform::SettingsStore::Default().Value("Common", name);
  // An absent value comes back as an empty string, so callers cannot tell it from a value that is
  // set but empty.
  return value ? std::string(platform::TrimBlanks(*value)) : std::string();
}

}  // namespace

std::filesystem::path ProgramDirectory() {
  return platform::ProgramDirectory();
}

std::filesystem::path CommonInstallDirectory() {
  return CommonSetting("InstallDirectory");
}

std::string DefaultLanguageSetting() {
  return CommonSetting("DefaultLanguage");
}

std::string LanguageCodeFor(long language) {
  return std::string(platform::LanguageCodeOf(language));
}

}  // namespace kenvar::i18n
