#pragma once
// RegEntry: the one class through which Kenvar reads and writes the host
// installation's settings, kept in the settings store (settings_store.h).
// Every key name is relative to the maker's root, DefaultRoot
// ("SOFTWARE\Norvale"). An instance holds at most one open key; it is meant
// for one task and released at its end.
//
// Reading never raises: without an open key, or for a missing value, the
// text is empty. Errors raised (kenvar::Error, description = string number
// with the key or value name as argument, for the string tables to word):
//   5000 "RegEntry.CreateInternal"  110001 (last level) / 110002 (a level above), the level's name
//   5001 "RegEntry.OpenInternal"    110001, the full key path
//   5002 "RegEntry.SetValue"        110003, the value name
// The reason a write failed (which file, which line) is also reported as a
// diagnostic, since the error itself only names the value.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store.h"

namespace kenvar::platform {

class RegEntry {
 public:
  static constexpr std::string_view kDefaultRoot = "SOFTWARE\\Norvale";
  // Longest text GetString and QueryValues return.
  static constexpr std::size_t kMaxValueLength = 255;

  // On the settings store the environment names (SettingsStore::DefaultPath).
  RegEntry();
  explicit RegEntry(SettingsStore store);

  std::string_view DefaultRoot() const { return kDefaultRoot; }
  bool IsOpen() const { return open_key_.has_value(); }
  // The open key's path below the root ("" for the root itself).
  const std::optional<std::string>& OpenKeyPath() const { return open_key_; }

  // Trims `key` and removes trailing "\"; raises 5001 when the key does not exist.
  void OpenKey(std::string_view key);
  // Opens `key`, creating every missing level; raises 5000 when that fails.
  void CreateKey(std::string_view key);
  // Whether `key` exists; the open key is not changed.
  bool TestKey(std::string_view key) const;

  std::string GetString(std::string_view name) const;
  // Without an open key: nothing. An empty value deletes the value. Raises 5002.
  void SetString(std::string_view name, std::string_view value);
  // False without an open key or for "", "0", "NO", "FALSE" (any case); true otherwise.
  bool GetBoolean(std::string_view name) const;
  void SetBoolean(std::string_view name, bool value);
  // A missing value is no error; a store that cannot be written raises 5002.
  void DeleteValue(std::string_view name);

  // Appends the names of the open key's subkeys; returns the collection's
  // count, 0 without an open key.
  long Query(std::vector<std::string>& collection) const;
  // One row (name, text) per value of the open key; returns the number of values.
  long QueryValues(std::vector<std::array<std::string, 2>>& table) const;

 private:
  static std::string CleanValue(std::string value);
  void RaiseWriteError(std::string_view name, const SettingsWriteResult& result) const;

  SettingsStore store_;
  std::optional<std::string> open_key_;
};

}  // namespace kenvar::platform
