#pragma once
// The operator's report defaults in the settings store: the heading check
// boxes below the user's inspection defaults, and the history of recent
// identification texts ("Common\ISData", values MRU00, MRU01, ...).

#include <string>
#include <string_view>
#include <vector>

namespace kenvar::report {

// Longest identification text.
inline constexpr std::size_t kIdLength = 75;
// Most entries the identification history keeps.
inline constexpr std::size_t kIdHistorySize = 21;

struct HeadingDefaults {
  bool id_data = false;
  bool display_values = false;
  bool column_titles = false;
};

HeadingDefaults LoadHeadingDefaults(std::string_view user_key);
// Raises the settings store's errors.
void SaveHeadingDefaults(std::string_view user_key, const HeadingDefaults& defaults);

// Every stored entry, in order, each cut to kIdLength characters.
std::vector<std::string> LoadIdHistory();
// An `id` not yet in the list goes to the top, the oldest entries making
// room; an entry already there keeps its place. True when the list changed.
bool AddToIdHistory(std::vector<std::string>& entries, const std::string& id);
// Rewrites MRU00, MRU01, ... from the list. Raises the settings store's errors.
void StoreIdHistory(const std::vector<std::string>& entries);

}  // namespace kenvar::report
