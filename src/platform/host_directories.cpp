/*
 * Resolves the host's install, Bin and temporary folders from the host settings key and makes the
 * temporary folder private. A folder named in the settings is used only when it is a real,
 * user-owned folder closed to others, else its per-uid subfolder; without a setting, XDG runtime
 * or cache folders are tried. Every failure reports a diagnostic and returns an empty string.
 */
#include "platform/host_directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/diagnostics.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "platform/text_util.h"

namespace kenvar::platform {
namespace {

constexpr std::string_view kHostSettingsKey = "Quillon\\Settings";

std::string HostSetting(std::string_view name) {
  const auto value = SettingsStore::Default().Value(kHostSettingsKey, name);
  std::string folder(TrimBlanks(value.value_or("")));
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string AbsoluteEnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  // Only absolute paths count; an unset or relative variable gives an empty string.
  return (value != nullptr && value[0] == '/') ? value : "";
}

// Makes `folder` (mode 0700) when it is missing, its parents too.
void MakeFolder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ignored);
  ::mkdir(folder.c_str(), 0700);
}

// A real folder (not a link) that belongs to us.
bool IsOurFolder(const struct stat& info) {
  // Fed by lstat, so a symbolic link to a folder fails S_ISDIR.
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

// Makes `folder` (and its parents) and checks that it is a real folder of
// ours that nobody else can enter; one of ours left open is closed again.
bool MakePrivateFolder(const std::string& folder) {
  MakeFolder(folder);
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !IsOurFolder(info)) return false;
  // A folder of ours with group or other bits set is tightened to 0700 instead of being rejected.
  return (info.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}

// The folder of ours inside a folder the user named.
std::string OwnSubfolder(const std::string& named) {
  return JoinPath(named, "kenvar-" + std::to_string(::geteuid()));
}

}  // namespace

std::string PrivateFolderWithin(const std::string& named) {
  if (named.empty()) return {};
  MakeFolder(named);
  struct stat info {};
  // The named folder is used only when it already meets the rule; unlike the subfolder, its mode
  // is never changed.
  if (::lstat(named.c_str(), &info) == 0 && IsOurFolder(info) && (info.st_mode & 077) == 0) {
    return named;
  }
  const std::string own = OwnSubfolder(named);
  if (MakePrivateFolder(own)) return own;
  ReportDiagnostic("the temporary folder " + named +
                   " is shared and no private folder of ours can be made in it");
  return {};
}

std::string PrivateTempDirectory() {
  std::vector<std::string> candidates;
  if (const std::string runtime = AbsoluteEnvironmentPath("XDG_RUNTIME_DIR"); !runtime.empty()) {
    candidates.push_back(runtime + "/kenvar");
  }
  std::string cache = AbsoluteEnvironmentPath("XDG_CACHE_HOME");
  // With XDG_CACHE_HOME unset or relative, ~/.cache stands in.
  if (cache.empty() && !UserHomeDirectory().empty()) cache = UserHomeDirectory() + "/.cache";
  if (!cache.empty()) candidates.push_back(cache + "/kenvar/tmp");
  for (const auto& folder : candidates) {
    if (MakePrivateFolder(folder)) return folder;
  }
  ReportDiagnostic(
      "no private temporary folder could be made (tried XDG_RUNTIME_DIR, "
      "XDG_CACHE_HOME and the home folder)");
  return {};
}

std::string HostTempDirectory() {
  const std::string folder = HostSetting("TempDirectory");
  return folder.empty() ? PrivateTempDirectory() : PrivateFolderWithin(folder);
}

std::string HostInstallDirectory() {
  return HostSetting("InstallDirectory");
}

std::string HostBinDirectory() {
  const std::string install = HostInstallDirectory();
  return install.empty() ? std::string() : JoinPath(install, "Bin");
}

}  // namespace kenvar::platform
