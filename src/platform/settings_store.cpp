/*
 * Maps key paths and value names onto the sections and entries of one INI file at path_, and each
 * public call loads that file anew through LoadIniFile in the settings dialect, so nothing is
 * cached between calls. Reads walk the section names or look up an entry, passing stored text
 * through DecodeSettingsValue. Writes check names with CanStoreKey and CanStoreName, encode the
 * value and give EditIniFile a callback that inspects the freshly read document and returns false
 * when it made no edit. FileUpdateResult is then flattened into SettingsWriteResult.
 */
#include "platform/settings_store.h"

#include <cstdlib>

#include "platform/file_snapshot.h"
#include "platform/ini_file_store.h"
#include "platform/paths.h"
#include "platform/settings_value_text.h"
#include "platform/text_util.h"

namespace kenvar::platform {
namespace {

// One set of file options shared by CreateKey, SetValue and DeleteValue, so every writer updates
// the file alike.
constexpr FileUpdateOptions kStoreFileOptions{0600, true};

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The level of `section` just below `key`, or empty when it is not below it.
std::string_view LevelBelow(std::string_view section, std::string_view key) {
  // With key "Common", section "Common\ISData\Old" gives "ISData", while "Commonwealth" (no
  // backslash after the prefix) and "Common" itself give empty; an empty key yields the section's
  // first level.
  if (!key.empty()) {
    // The size test comes first so section[key.size()] stays in range, and it also rejects
    // "Common\" with nothing after the backslash.
    if (section.size() <= key.size() + 1 || !StartsWithIgnoreCase(section, key) ||
        section[key.size()] != '\\') {
      return {};
    }
    section.remove_prefix(key.size() + 1);
  }
  return section.substr(0, section.find('\\'));
}

SettingsWriteResult ToWriteResult(const FileUpdateResult& result) {
  return SettingsWriteResult{result.ok, result.error};
}

}  // namespace

std::string SettingsStore::DefaultPath() {
  // A non-empty KENVAR_REGISTRY wins outright; an empty one counts as unset.
  if (std::string path = EnvironmentValue("KENVAR_REGISTRY"); !path.empty()) return path;
  std::string config = EnvironmentValue("XDG_CONFIG_HOME");
  // A relative or empty XDG_CONFIG_HOME is ignored: with XDG_CONFIG_HOME=cfg the path becomes the
  // home directory plus /.config/kenvar/registry.ini.
  if (config.empty() || config.front() != '/') config = UserHomeDirectory() + "/.config";
  return config + "/kenvar/registry.ini";
}

bool SettingsStore::CanStoreName(std::string_view name) {
  return name == TrimBlanks(name) && IniDocument::CanWriteName(name);
}

bool SettingsStore::CanStoreKey(std::string_view key) {
  return IniDocument::CanWriteValue(key) && key.find(']') == std::string_view::npos;
}

bool SettingsStore::KeyExists(std::string_view key) const {
  const std::string wanted = IniDocument::NormalizeKeyPath(key);
  // The root always exists, even when there is no file.
  if (wanted.empty()) return true;
  for (const auto& section : LoadIniFile(path_, IniDialect::kSettings)->SectionNames()) {
    if (EqualsIgnoreCase(section, wanted) || !LevelBelow(section, wanted).empty()) return true;
  }
  return false;
}

std::vector<std::string> SettingsStore::SubkeyNames(std::string_view key) const {
  const std::string wanted = IniDocument::NormalizeKeyPath(key);
  std::vector<std::string> names;
  for (const auto& section : LoadIniFile(path_, IniDialect::kSettings)->SectionNames()) {
    const std::string_view level = LevelBelow(section, wanted);
    if (level.empty()) continue;
    bool seen = false;
    // Matching ignores case and keeps the first spelling in first-seen order, so sections
    // "A\ISData" and "a\isdata\x" list "ISData" once under "A".
    for (const auto& name : names) seen = seen || EqualsIgnoreCase(name, level);
    if (!seen) names.emplace_back(level);
  }
  return names;
}

std::optional<std::string> SettingsStore::Value(std::string_view key, std::string_view name) const {
  const auto document = LoadIniFile(path_, IniDialect::kSettings);
  const IniEntry* entry = document->FindEntry(key, name);
  if (entry == nullptr) return std::nullopt;
  // A quoted text that does not decode reads as missing, just like an absent entry.
  return DecodeSettingsValue(entry->value);
}

std::vector<std::pair<std::string, std::string>> SettingsStore::Values(std::string_view key) const {
  std::vector<std::pair<std::string, std::string>> values;
  for (const auto& entry : LoadIniFile(path_, IniDialect::kSettings)->Entries(key)) {
    // Here an entry whose quoted text does not decode is kept, but with an empty value.
    values.emplace_back(entry.name, DecodeSettingsValue(entry.value).value_or(""));
  }
  return values;
}

SettingsWriteResult SettingsStore::CreateKey(std::string_view key) {
  const std::string wanted = IniDocument::NormalizeKeyPath(key);
  if (!CanStoreKey(wanted)) return {false, "the key name cannot be stored"};
  // This skips the write when the key or any subkey already exists; the root never gets a section
  // of its own.
  if (wanted.empty() || KeyExists(wanted)) return {true, {}};
  return ToWriteResult(EditIniFile(
      path_, IniDialect::kSettings,
      [&](IniDocument& document) {
        // Checked again on the document read for the edit, which may differ from what KeyExists
        // saw; false means nothing was added.
        if (document.HasSection(wanted)) return false;
        document.AddSection(wanted);
        return true;
      },
      kStoreFileOptions));
}

SettingsWriteResult SettingsStore::SetValue(std::string_view key, std::string_view name,
                                            std::string_view value) {
  const std::string wanted = IniDocument::NormalizeKeyPath(key);
  if (!CanStoreKey(wanted) || !CanStoreName(name)) {
    return {false, "the key or value name cannot be stored"};
  }
  const std::string raw = EncodeSettingsValue(value);
  return ToWriteResult(EditIniFile(
      path_, IniDialect::kSettings,
      [&](IniDocument& document) {
        const IniEntry* entry = document.FindEntry(wanted, name);
        // The comparison is on the encoded text, so setting the value an entry already holds makes
        // no edit.
        if (entry != nullptr && entry->value == raw) return false;
        document.SetEntry(wanted, name, raw);
        return true;
      },
      kStoreFileOptions));
}

SettingsWriteResult SettingsStore::DeleteValue(std::string_view key, std::string_view name) {
  // Without a file there is nothing to delete, and this returns before any file is created.
  if (!IdentifyFile(path_).exists) return {true, {}};
  // No shortcut for a value that reads as missing: in a malformed file it may
  // still be there, and the caller must learn that it was not deleted.
  return ToWriteResult(EditIniFile(
      path_, IniDialect::kSettings,
      [&](IniDocument& document) { return document.RemoveEntry(key, name); }, kStoreFileOptions));
}

}  // namespace kenvar::platform
