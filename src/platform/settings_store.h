#pragma once
// The settings store: stands in for the registry keys of the host
// installation (everything below the maker's root, SOFTWARE\Norvale).
//
// One human-readable file, by default $XDG_CONFIG_HOME/kenvar/registry.ini
// (~/.config/kenvar/registry.ini without XDG_CONFIG_HOME); the environment
// variable KENVAR_REGISTRY names another file. Each key is a section whose
// name is the key path relative to the root, levels separated by "\" (they
// are key names, not file paths); each value is a "name=text" line:
//
//   [Quillon\Settings]
//   TempDirectory=/home/op/quillon/tmp
//   [Common\ISData]
//   MRU00=Bracket 7
//
// A key exists when its section or a section below it exists. Keys and value
// names are matched without regard to case and kept as first written; values
// and subkeys are enumerated in the order they were first written. See
// settings_value_text.h for how unusual values are quoted.
//
// Reads never fail: a missing file is an empty store; a malformed file is
// reported once (path and line) and reads as empty. Writes re-read the file
// under a lock and replace it atomically (locked_file_update.h); they refuse
// to touch a malformed file.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kenvar::platform {

struct [[nodiscard]] SettingsWriteResult {
  bool ok = false;
  std::string error;  // why not, for the diagnostic
};

class SettingsStore {
 public:
  explicit SettingsStore(std::string path) : path_(std::move(path)) {}

  // KENVAR_REGISTRY, else the XDG default (read from the environment on each call).
  static std::string DefaultPath();
  static SettingsStore Default() { return SettingsStore(DefaultPath()); }

  const std::string& Path() const { return path_; }

  // `key` is a key path such as "Common\ISData"; "" is the root.
  bool KeyExists(std::string_view key) const;
  std::vector<std::string> SubkeyNames(std::string_view key) const;
  std::optional<std::string> Value(std::string_view key, std::string_view name) const;
  std::vector<std::pair<std::string, std::string>> Values(std::string_view key) const;

  SettingsWriteResult CreateKey(std::string_view key);
  SettingsWriteResult SetValue(std::string_view key, std::string_view name, std::string_view value);
  // A missing value is no error.
  SettingsWriteResult DeleteValue(std::string_view key, std::string_view name);

  // Whether a value name or key path can be stored (no line breaks or NUL;
  // a value name also has no "=", does not start with "[", ";", "#" and has
  // no blanks at either end).
  static bool CanStoreName(std::string_view name);
  static bool CanStoreKey(std::string_view key);

 private:
  std::string path_;
};

}  // namespace kenvar::platform
