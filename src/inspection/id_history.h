#pragma once
// The I.D. texts operators entered in earlier reports, kept in the settings
// store under "Common\ISData" as values "MRU00", "MRU01" ... in list order.

#include <string>
#include <vector>

namespace kenvar::platform {
class RegEntry;
}

namespace kenvar::inspection {

inline constexpr const char* kIdHistoryKey = "Common\\ISData";

// The stored texts in store order, each cut to the I.D. length; empty when
// the key is missing.
std::vector<std::string> ReadIdHistory(platform::RegEntry& registry);
// Rewrites the key (created when missing) with one value per entry; values
// of entries no longer listed are deleted.
void SaveIdHistory(platform::RegEntry& registry, const std::vector<std::string>& history);

}  // namespace kenvar::inspection
