#pragma once
// The inspection report defaults a fresh installation of the simulated host
// carries, so the report opens for every feature type on a new machine.

#include <string>

namespace kenvar::platform {
class RegEntry;
}

namespace kenvar::sim {

// Writes the "Headings", "Columns" and "Rows" defaults below
// `user_key`\InspectionDefaults that are missing; values already there (an
// operator's own layout) are left as they are.
void InstallReportLayoutDefaults(platform::RegEntry& registry, const std::string& user_key);

}  // namespace kenvar::sim
