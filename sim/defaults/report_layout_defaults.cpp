#include "sim/defaults/report_layout_defaults.h"

#include <string_view>
#include <utility>

#include "host/report_layout_keys.h"
#include "inspection/feature_kinds.h"
#include "platform/reg_entry.h"

namespace kenvar::sim {

namespace {

namespace ins = kenvar::inspection;
namespace keys = kenvar::host;

struct HeadingDefault {
  std::string_view name;
  bool on;
};

constexpr HeadingDefault kHeadings[] = {
    {keys::kFeatureNameValue, true},   {keys::kFeatureTypeValue, true},
    {keys::kSeqNumValue, false},       {keys::kIDDataValue, false},
    {keys::kDisplayValuesValue, true}, {keys::kColumnTitlesValue, true},
    {keys::kFeatureGraphValue, true},
};

// Limit tolerancing shows no nominal and no deviation: its tolerance columns
// are the limits themselves.
constexpr std::pair<std::string_view, std::string_view> kColumns[] = {
    {keys::kBilateralValue, "A,N,P,M,D,O"},
    {keys::kLimitValue, "A,P,M,O"},
};

// Rows by rows subkey; "1", "2", "3" follow the working plane.
constexpr std::pair<std::string_view, std::string_view> kRows[] = {
    {"Point", "1,2,3"},
    {"Plane", "3,I,J,K,FM"},
    {"Line", "1,2,A,FM"},
    {"Circle", "1,2,DI,RO,PS"},
    {"Sphere", "1,2,3,DI,FM"},
    {"Cylinder", "1,2,3,I,J,K,DI,FM"},
    {"Cone", "1,2,3,I,J,K,AN,FM"},
    {"Ellipse", "1,2,DI,MR,AN,FM"},
    {"Distance", "DS,1,2,3"},
    {"Width", "DI,1,2"},
    {"Cparlnf", "DI,1,2"},
    {"Cparlnr", "DI,1,2"},
    {"Angle", "AN"},
    {"Parallelism", "PA"},
    {"Perpendicularity", "PE"},
};

// The rows of the types without a list of their own, and of those without
// a subkey (kept on the defaults key itself).
constexpr std::string_view kOtherRows = "1,2,3,PS";

std::string_view RowsDefault(std::string_view subkey) {
  for (const auto& [name, list] : kRows) {
    if (name == subkey) return list;
  }
  return kOtherRows;
}

// An empty value reads as not set, so it is filled in too.
void SetMissing(platform::RegEntry& registry, std::string_view name, std::string_view value) {
  if (registry.GetString(name).empty()) registry.SetString(name, value);
}

}  // namespace

void InstallReportLayoutDefaults(platform::RegEntry& registry, const std::string& user_key) {
  registry.CreateKey(keys::DefaultsSubkey(user_key, keys::kHeadingsSubkey));
  for (const HeadingDefault& heading : kHeadings) {
    SetMissing(registry, heading.name, heading.on ? "true" : "false");
  }
  registry.CreateKey(keys::DefaultsSubkey(user_key, keys::kColumnsSubkey));
  for (const auto& [name, list] : kColumns) SetMissing(registry, name, list);
  // Every feature type gets its rows, so the report opens for each of them.
  for (const ins::FeatureKind& kind : ins::kFeatureKinds) {
    registry.CreateKey(keys::DefaultsSubkey(user_key, kind.rows_subkey));
    SetMissing(registry, keys::kRowsValue, RowsDefault(kind.rows_subkey));
  }
}

}  // namespace kenvar::sim
