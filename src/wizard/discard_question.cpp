/*
 * Counts the measured points in a scan data file and, when there is at least one, asks the
 * operator before a Cancel throws them away.
 */
#include "wizard/discard_question.h"

#include <fmt/format.h>

#include <fstream>

#include "i18n/message_box.h"

namespace kenvar::wizard {

long MeasuredPoints(const std::string& scan_data_file) {
  // An empty name gives 0 without opening a file. A file that fails to open yields no lines, so it
  // also gives 0.
  if (scan_data_file.empty()) return 0;
  std::ifstream file(scan_data_file);
  long points = 0;
  for (std::string line; std::getline(file, line);) {
    // A line counts as one point when it holds any digit, so "1.5 2 3" counts once and blank or
    // text-only lines count nothing.
    if (line.find_first_of("0123456789") != std::string::npos) ++points;
  }
  return points;
}

bool AgreesToDiscard(long points, const std::string& title) {
  if (points <= 0) return true;
  namespace options = i18n::message_options;
  const std::string question =
      fmt::format("{} {} been measured in this scan.\n\nCancel the scan and discard {}?",
                  points == 1 ? "One point" : fmt::format("{} points", points),
                  points == 1 ? "has" : "have", points == 1 ? "it" : "them");
  return i18n::ShowMessage(question,
                           options::kYesNo | options::kQuestion | options::kDefaultButton2,
                           title) == i18n::message_result::kYes;
}

}  // namespace kenvar::wizard
