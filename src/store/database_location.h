#pragma once
// Which results database a command uses: the one it was given (`--db`),
// else the settings' [Results] Database, else the SQLite file
// results.sqlite in Kenvar's data folder ($XDG_DATA_HOME/kenvar, or
// ~/.local/share/kenvar), which is made (mode 0700) when missing.

#include <optional>
#include <string>

namespace kenvar::store {

// The settings key and value naming the database.
inline constexpr const char* kResultsSettingsKey = "Results";
inline constexpr const char* kDatabaseSettingsValue = "Database";

// Why there is no default database.
inline constexpr const char* kNoDataFolder = "no home folder for the default results database";

// "sqlite:" and the default file's path; "" when no home folder is known.
std::string DefaultDatabaseUrl();

std::string ChosenDatabaseUrl(const std::optional<std::string>& given);

// "" when `url` names a database the way Connect takes it (connection.h),
// else why not.
std::string DatabaseUrlError(const std::string& url);

// The URL for a message: a password in it (user:password@, password=) shown as "***".
std::string UrlForMessages(const std::string& url);

}  // namespace kenvar::store
