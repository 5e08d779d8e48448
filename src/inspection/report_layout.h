#pragma once
// ReportLayout: everything the report format text is built from — the heading
// items, the six column boxes and the rows of the model.

#include <array>
#include <cstdint>

#include "inspection/rpt_results.h"

namespace kenvar::inspection {

struct ReportHeadings {
  bool feature_name = false;
  bool feature_type = false;
  bool seq_num = false;
  bool id_data = false;
  bool display_values = false;
  bool column_titles = false;  // only meaningful with display_values
  bool feature_graph = false;  // only meaningful with display_values
  bool char_class = false;     // chosen in the dialog, never stored as a default
};

inline constexpr int kColumnBoxCount = 6;
inline constexpr std::int16_t kUnusedBox = -1;

struct ReportLayout {
  ReportHeadings headings;
  // Column index shown in each box, kUnusedBox when the box shows nothing.
  std::array<std::int16_t, kColumnBoxCount> columns{kUnusedBox, kUnusedBox, kUnusedBox,
                                                    kUnusedBox, kUnusedBox, kUnusedBox};
  RptResults results;
};

}  // namespace kenvar::inspection
