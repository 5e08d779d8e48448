/*
 * Reads and writes settings through a SettingsStore while remembering at most one open key path.
 * OpenKey and CreateKey first clear the open key and set it again only on success, so a raised
 * error leaves nothing open. Reads without an open key give empty text, false or 0. Failed writes
 * report the store's reason as a diagnostic, then raise a kenvar::Error that names only the key
 * level or value.
 */
#include "platform/reg_entry.h"

#include "platform/diagnostics.h"
#include "platform/error.h"
#include "platform/ini_document.h"
#include "platform/text_util.h"

namespace kenvar::platform {
namespace {

// Error numbers and string-table numbers, as listed in reg_entry.h.
constexpr long kCreateKeyError = 5000;
constexpr long kOpenKeyError = 5001;
constexpr long kSetValueError = 5002;
constexpr long kKeyTextLastLevel = 110001;
constexpr long kKeyTextUpperLevel = 110002;
constexpr long kValueText = 110003;

std::string TrimmedKey(std::string_view key) {
  std::string_view trimmed = TrimBlanks(key);
  while (!trimmed.empty() && trimmed.back() == '\\') trimmed.remove_suffix(1);
  return std::string(trimmed);
}

// "a\b\c" gives {a, b, c}; an empty path gives no levels; a trailing "\" adds no empty level, but
// "a\\b" yields an empty middle level.
std::vector<std::string> SplitLevels(const std::string& path) {
  std::vector<std::string> levels;
  std::size_t from = 0;
  while (from < path.size()) {
    auto end = path.find('\\', from);
    if (end == std::string::npos) end = path.size();
    levels.push_back(path.substr(from, end - from));
    from = end + 1;
  }
  return levels;
}

}  // namespace

RegEntry::RegEntry() : store_(SettingsStore::Default()) {}

RegEntry::RegEntry(SettingsStore store) : store_(std::move(store)) {}

void RegEntry::OpenKey(std::string_view key) {
  open_key_.reset();
  const std::string path = TrimmedKey(key);
  // The existence test uses the trimmed path; the normalized form is what is stored as the open
  // key.
  if (!store_.KeyExists(path)) {
    throw Error::FromString(kOpenKeyError, "RegEntry.OpenInternal", kKeyTextLastLevel,
                            {std::string(kDefaultRoot) + "\\" + path});
  }
  open_key_ = IniDocument::NormalizeKeyPath(path);
}

void RegEntry::CreateKey(std::string_view key) {
  open_key_.reset();
  const std::string path = IniDocument::NormalizeKeyPath(TrimBlanks(key));
  const std::vector<std::string> levels = SplitLevels(path);
  // The first level that must be created is the one a failure is blamed on.
  std::string prefix;
  std::size_t first_missing = levels.size();
  // Prefixes are probed from the top. For "A\B\C" where only A exists, first_missing is 1 and a
  // failure is blamed on "B" with 110002, since B is not the last level.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    prefix += (i == 0 ? "" : "\\") + levels[i];
    if (!store_.KeyExists(prefix)) {
      first_missing = i;
      break;
    }
  }
  // When every level already exists, the store is not asked to create anything.
  if (first_missing < levels.size()) {
    const SettingsWriteResult result = store_.CreateKey(path);
    if (!result.ok) {
      ReportDiagnostic("cannot create settings key " + path + ": " + result.error);
      const bool last = first_missing + 1 == levels.size();
      throw Error::FromString(kCreateKeyError, "RegEntry.CreateInternal",
                              last ? kKeyTextLastLevel : kKeyTextUpperLevel,
                              {levels[first_missing]});
    }
  }
  open_key_ = path;
}

bool RegEntry::TestKey(std::string_view key) const {
  return store_.KeyExists(TrimmedKey(key));
}

std::string RegEntry::CleanValue(std::string value) {
  // Only one trailing NUL is removed here, then the text is cut to kMaxValueLength.
  if (!value.empty() && value.back() == '\0') value.pop_back();
  return std::string(CutToCharacters(value, kMaxValueLength));
}

std::string RegEntry::GetString(std::string_view name) const {
  if (!open_key_) return {};
  return CleanValue(store_.Value(*open_key_, name).value_or(""));
}

// The diagnostic carries the store's reason; the thrown error carries only the value name.
void RegEntry::RaiseWriteError(std::string_view name, const SettingsWriteResult& result) const {
  ReportDiagnostic("cannot write settings value " + std::string(name) + ": " + result.error);
  throw Error::FromString(kSetValueError, "RegEntry.SetValue", kValueText, {std::string(name)});
}

void RegEntry::SetString(std::string_view name, std::string_view value) {
  if (!open_key_) return;
  // An empty text is never stored; it removes the value instead.
  if (value.empty()) {
    DeleteValue(name);
    return;
  }
  if (const auto result = store_.SetValue(*open_key_, name, value); !result.ok) {
    RaiseWriteError(name, result);
  }
}

bool RegEntry::GetBoolean(std::string_view name) const {
  if (!open_key_) return false;
  const std::string text = ToUpperAscii(GetString(name));
  // Case is ignored through ToUpperAscii, so "yes", "2" and "True" all read as true.
  return !(text.empty() || text == "0" || text == "NO" || text == "FALSE");
}

void RegEntry::SetBoolean(std::string_view name, bool value) {
  // Both texts read back correctly through GetBoolean.
  SetString(name, value ? "true" : "false");
}

void RegEntry::DeleteValue(std::string_view name) {
  if (!open_key_) return;
  if (const auto result = store_.DeleteValue(*open_key_, name); !result.ok) {
    RaiseWriteError(name, result);
  }
}

long RegEntry::Query(std::vector<std::string>& collection) const {
  if (!open_key_) return 0;
  for (auto& name : store_.SubkeyNames(*open_key_)) collection.push_back(std::move(name));
  // The count includes entries the caller already had in collection, but the early return above
  // gives 0 even when collection is not empty.
  return static_cast<long>(collection.size());
}

long RegEntry::QueryValues(std::vector<std::array<std::string, 2>>& table) const {
  // Unlike Query, the table is emptied first, and every trailing NUL is removed rather than one.
  table.clear();
  if (!open_key_) return 0;
  for (auto& [name, value] : store_.Values(*open_key_)) {
    while (!value.empty() && value.back() == '\0') value.pop_back();
    table.push_back({name, std::string(CutToCharacters(value, kMaxValueLength))});
  }
  return static_cast<long>(table.size());
}

}  // namespace kenvar::platform
