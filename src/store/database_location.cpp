/*
 * Works out which results database URL a command uses and prepares the folder for the default
 * SQLite file. ChosenDatabaseUrl tries the given URL, then the setting, then the default. The
 * default resolves the data home and makes its kenvar folder. DatabaseUrlError checks a URL's
 * scheme, and UrlForMessages masks passwords for display.
 */
#include "store/database_location.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"
#include "platform/settings_store.h"

namespace kenvar::store {
namespace {

std::string DataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME is used; a relative or empty one falls back to the home folder.
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const std::string home = platform::UserHomeDirectory();
  return home.empty() ? std::string() : platform::JoinPath(home, ".local/share");
}

// Each missing level made with mode 0700; an existing one left as it is.
void MakeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::path made;
  // Walking the path one component at a time means every missing parent folder is made as well.
  for (const auto& part : std::filesystem::path(path)) {
    made /= part;
    if (!std::filesystem::exists(made, error)) ::mkdir(made.c_str(), 0700);
  }
}

}  // namespace

std::string DefaultDatabaseUrl() {
  const std::string data = DataHome();
  // Without a home folder the URL is empty and no folder is made.
  if (data.empty()) return {};
  const std::string folder = platform::JoinPath(data, "kenvar");
  MakeFolder(folder);
  return "sqlite:" + platform::JoinPath(folder, "results.sqlite");
}

std::string ChosenDatabaseUrl(const std::optional<std::string>& given) {
  // A given URL wins even when it is empty; only an empty setting is passed over.
  if (given) return *given;
  const auto setting =
      platform::SettingsStore::Default().Value(kResultsSettingsKey, kDatabaseSettingsValue);
  if (setting && !setting->empty()) return *setting;
  return DefaultDatabaseUrl();
}

std::string DatabaseUrlError(const std::string& url) {
  if (url.starts_with("sqlite:") || url.starts_with("postgresql://") ||
      url.starts_with("postgres://")) {
    return {};
  }
  return "a results database is named sqlite:PATH or postgresql://..., not \"" + url + "\"";
}

std::string UrlForMessages(const std::string& url) {
  if (url.starts_with("sqlite:")) return url;
  std::string shown = url;
  const auto authority = shown.find("://");
  const auto at = shown.find('@', authority + 3);
  const auto colon = shown.find(':', authority + 3);
  if (at != std::string::npos && colon < at && shown.find('/', authority + 3) > at) {
    shown.replace(colon + 1, at - colon - 1, "***");
  }
  // Every password= value, up to the next & or the end, is masked. Searching on from found+1 moves
  // the loop past each replacement.
  for (auto found = shown.find("password="); found != std::string::npos;
       found = shown.find("password=", found + 1)) {
    const auto start = found + 9;
    const auto end = shown.find('&', start);
    shown.replace(start, (end == std::string::npos ? shown.size() : end) - start, "***");
  }
  return shown;
}

}  // namespace kenvar::store
