#include "i18n/platform_services.h"

#include <system_error>

#include "platform/settings_store.h"
#include "platform/text_util.h"

namespace kenvar::i18n {

namespace {

// A value of the host installation's "Common" key, trimmed; empty when unset.
std::string CommonSetting(std::string_view name) {
  const auto value = platform::SettingsStore::Default().Value("Common", name);
  return value ? std::string(platform::TrimBlanks(*value)) : std::string();
}

}  // namespace

std::filesystem::path ProgramDirectory() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return executable.parent_path();
}

std::filesystem::path CommonInstallDirectory() {
  return CommonSetting("InstallDirectory");
}

std::string DefaultLanguageSetting() {
  return CommonSetting("DefaultLanguage");
}

// Interim: English for every identifier until the platform's language code
// table is wired in.
std::string LanguageCodeFor(long /*language*/) {
  return "ENU";
}

}  // namespace kenvar::i18n
