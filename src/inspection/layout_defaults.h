#pragma once
// Reading a report layout from the inspection defaults in the settings store
// (below the host context's user key): the heading items, the column list
// for the tolerancing mode and the row list of the feature type.
//
// Missing keys raise the settings store's error (the report cannot open
// without its defaults); a list the report cannot show raises
// kErrorBadLayout (layout_lists.h). Either way the report ends as if
// cancelled.

#include <cstdint>
#include <string>
#include <vector>

#include "inspection/report_layout.h"

namespace kenvar::platform {
class RegEntry;
}

namespace kenvar::inspection {

ReportHeadings ReadHeadingDefaults(platform::RegEntry& registry, const std::string& user_key);

// Writes back what the operator may change in the report: "IDData",
// "DisplayValues", "ColumnTitles" and "FeatureGraph" (the other heading
// items are only read).
void SaveHeadingDefaults(platform::RegEntry& registry, const std::string& user_key,
                         const ReportHeadings& headings);

// Column indices of the "Bilateral" or, under limit tolerancing, the "Limit" list.
std::vector<std::int16_t> ReadColumnDefaults(platform::RegEntry& registry,
                                             const std::string& user_key, bool limit_tolerancing);

// Row indices of the feature type's "Rows" list, "1", "2", "3" taken from
// the working plane whose first axis register is `first_axis` (the host's s1).
std::vector<std::int16_t> ReadRowDefaults(platform::RegEntry& registry, const std::string& user_key,
                                          long feature_type, long first_axis);

// What a report needs to lay itself out. Saved rows (indices in report
// order) and saved columns (one index per box, -1 unused) are what the
// operator chose for the previous report; only when they are empty are the
// defaults read.
struct LayoutRequest {
  std::string user_key;
  long feature_type = 1;
  bool limit_tolerancing = false;
  long first_axis = 2;
  std::vector<std::int16_t> saved_rows;
  std::vector<std::int16_t> saved_columns;
};

ReportLayout LoadReportLayout(platform::RegEntry& registry, const LayoutRequest& request);

}  // namespace kenvar::inspection
