/*
 * Reads and writes the operator's report defaults in the settings store. The three heading flags
 * sit under a subkey of the user's defaults key, and the identification history lives under
 * "Common\ISData". Callers load the history, pass it through AddToIdHistory, and then write the
 * whole list back with StoreIdHistory.
 */
#include "report/report_defaults.h"

#include <algorithm>

#include "host/report_layout_keys.h"
#include "platform/number_format.h"
#include "platform/reg_entry.h"

namespace kenvar::report {
namespace {

constexpr std::string_view kIdHistoryKey = "Common\\ISData";

std::string HeadingsKey(std::string_view user_key) {
  return host::DefaultsSubkey(user_key, host::kHeadingsSubkey);
}

// Cut to `length` characters without splitting a UTF-8 sequence.
std::string CutText(std::string text, std::size_t length) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters++ == length) {
      text.resize(i);
      break;
    }
  }
  return text;
}

}  // namespace

HeadingDefaults LoadHeadingDefaults(std::string_view user_key) {
  platform::RegEntry entry;
  const std::string key = HeadingsKey(user_key);
  // A missing key is not created on load; the three flags are then read from an entry that was
  // never opened.
  if (entry.TestKey(key)) entry.OpenKey(key);
  HeadingDefaults defaults;
  defaults.id_data = entry.GetBoolean(host::kIDDataValue);
  defaults.display_values = entry.GetBoolean(host::kDisplayValuesValue);
  // Column titles are read only when display values are on, so a stored titles flag is ignored
  // otherwise.
  defaults.column_titles =
      defaults.display_values && entry.GetBoolean(host::kColumnTitlesValue);
  return defaults;
}

void SaveHeadingDefaults(std::string_view user_key, const HeadingDefaults& defaults) {
  platform::RegEntry entry;
  entry.CreateKey(HeadingsKey(user_key));
  entry.SetBoolean(host::kIDDataValue, defaults.id_data);
  entry.SetBoolean(host::kDisplayValuesValue, defaults.display_values);
  entry.SetBoolean(host::kColumnTitlesValue, defaults.column_titles);
}

std::vector<std::string> LoadIdHistory() {
  platform::RegEntry entry;
  std::vector<std::string> entries;
  if (!entry.TestKey(kIdHistoryKey)) return entries;
  entry.OpenKey(kIdHistoryKey);
  std::vector<std::array<std::string, 2>> values;
  entry.QueryValues(values);
  // Only the value texts are kept; names are not used for ordering.
  for (auto& [name, text] : values) entries.push_back(CutText(std::move(text), kIdLength));
  return entries;
}

bool AddToIdHistory(std::vector<std::string>& entries, const std::string& id) {
  if (std::find(entries.begin(), entries.end(), id) != entries.end()) return false;
  // A full list of 21 is cut to 20 before the insert, so it never grows past kIdHistorySize. A
  // duplicate returns false earlier and leaves the order unchanged.
  if (entries.size() >= kIdHistorySize) entries.resize(kIdHistorySize - 1);
  entries.insert(entries.begin(), id);
  return true;
}

void StoreIdHistory(const std::vector<std::string>& entries) {
  platform::RegEntry entry;
  entry.CreateKey(kIdHistoryKey);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The two-digit pattern gives MRU00 to MRU20 for the 21 entries.
    const std::string name = "MRU" + platform::FormatNumber(static_cast<double>(i), "00", '.');
    entry.DeleteValue(name);
    entry.SetString(name, entries[i]);
  }
}

}  // namespace kenvar::report
