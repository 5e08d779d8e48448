/*
 * Reads and rewrites the I.D. history kept as string values under one settings key. ReadIdHistory
 * takes the values in the order the store returns them and cuts each to kIdTextLimit.
 * SaveIdHistory first deletes every existing value under the key, then writes one value per list
 * entry, named from its position.
 */
#include "inspection/id_history.h"

#include <array>
#include <cstdio>

#include "inspection/feature_name_rules.h"
#include "platform/reg_entry.h"

namespace kenvar::inspection {

namespace {

// Position 7 gives "MRU07". Positions of 100 or more get three digits.
std::string ValueName(std::size_t position) {
  char name[16];
  std::snprintf(name, sizeof name, "MRU%02zu", position);
  return name;
}

}  // namespace

std::vector<std::string> ReadIdHistory(platform::RegEntry& registry) {
  std::vector<std::string> history;
  if (!registry.TestKey(kIdHistoryKey)) return history;
  registry.OpenKey(kIdHistoryKey);
  std::vector<std::array<std::string, 2>> values;
  registry.QueryValues(values);
  for (const auto& value : values) history.push_back(value[1].substr(0, kIdTextLimit));
  return history;
}

void SaveIdHistory(platform::RegEntry& registry, const std::vector<std::string>& history) {
  registry.CreateKey(kIdHistoryKey);
  std::vector<std::array<std::string, 2>> old_values;
  registry.QueryValues(old_values);
  for (const auto& value : old_values) registry.DeleteValue(value[0]);
  for (std::size_t i = 0; i < history.size(); ++i) registry.SetString(ValueName(i), history[i]);
}

}  // namespace kenvar::inspection
