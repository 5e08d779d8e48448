#include "i18n/platform_services.h"

#include <system_error>

namespace kenvar::i18n {

// Interim implementations until the platform layer's settings store and
// language table are wired in.

std::filesystem::path ProgramDirectory() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return executable.parent_path();
}

std::filesystem::path CommonInstallDirectory() {
  return {};
}

std::string DefaultLanguageSetting() {
  return {};
}

std::string LanguageCodeFor(long language) {
  return language == 1033 ? "ENU" : "ENU";
}

}  // namespace kenvar::i18n
