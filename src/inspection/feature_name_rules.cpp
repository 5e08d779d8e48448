/*
 * Checks feature names against the host's rules, gives the name length limit for a host version,
 * and keeps a short history of recent ids.
 */
#include "inspection/feature_name_rules.h"

#include <algorithm>

namespace kenvar::inspection {

namespace {

constexpr std::string_view kReservedNames = " FR F1 F2 F3 F4 F5 F6 F7 F8 F9 ";

}  // namespace

int FeatureNameLimit(long host_mlb_version) {
  // Any positive version gets the long limit; zero or negative gets the short one.
  return host_mlb_version > 0 ? kLongNameLength : kShortNameLength;
}

bool FeatureNameRefused(std::string_view name, std::string_view default_name) {
  // An empty name would record "SF ,2", a feature the host cannot name.
  if (name.empty()) return true;
  // A name starting with '_' is refused unless it is exactly the default name.
  if (name.front() == '_' && name != default_name) return true;
  // Padding with spaces makes the search match whole words only: "F1" matches " F1 ", but "F10"
  // does not.
  const std::string padded = " " + std::string(name) + " ";
  return kReservedNames.find(padded) != std::string_view::npos;
}

std::string SupportFunctionKey(std::string_view name) {
  return std::string(name) + "Measure";
}

void RememberId(std::vector<std::string>& history, const std::string& text) {
  // A text already in the history is neither added again nor moved to the front.
  if (std::find(history.begin(), history.end(), text) != history.end()) return;
  // The pop happens only once the size already exceeds the limit, so the history can hold
  // kIdHistoryLimit + 1 entries.
  if (history.size() > kIdHistoryLimit) history.pop_back();
  history.insert(history.begin(), text);
}

}  // namespace kenvar::inspection
