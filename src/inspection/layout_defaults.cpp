#include "inspection/layout_defaults.h"

#include "inspection/feature_kinds.h"
#include "inspection/layout_keys.h"
#include "inspection/layout_lists.h"
#include "platform/reg_entry.h"

namespace kenvar::inspection {

namespace {

std::string RowsKey(const std::string& user_key, long feature_type) {
  const FeatureKind* kind = FindFeatureKind(feature_type);
  return DefaultsSubkey(user_key, kind ? kind->rows_subkey : std::string_view());
}

}  // namespace

ReportHeadings ReadHeadingDefaults(platform::RegEntry& registry, const std::string& user_key) {
  registry.OpenKey(DefaultsSubkey(user_key, kHeadingsSubkey));
  ReportHeadings headings;
  headings.feature_name = registry.GetBoolean(kFeatureNameValue);
  headings.feature_type = registry.GetBoolean(kFeatureTypeValue);
  headings.seq_num = registry.GetBoolean(kSeqNumValue);
  headings.id_data = registry.GetBoolean(kIDDataValue);
  headings.display_values = registry.GetBoolean(kDisplayValuesValue);
  // Titles and graph belong to the values: without them they stay off.
  if (headings.display_values) {
    headings.column_titles = registry.GetBoolean(kColumnTitlesValue);
    headings.feature_graph = registry.GetBoolean(kFeatureGraphValue);
  }
  return headings;
}

void SaveHeadingDefaults(platform::RegEntry& registry, const std::string& user_key,
                         const ReportHeadings& headings) {
  registry.OpenKey(DefaultsSubkey(user_key, kHeadingsSubkey));
  registry.SetBoolean(kIDDataValue, headings.id_data);
  registry.SetBoolean(kDisplayValuesValue, headings.display_values);
  registry.SetBoolean(kColumnTitlesValue, headings.column_titles);
  registry.SetBoolean(kFeatureGraphValue, headings.feature_graph);
}

std::vector<std::int16_t> ReadColumnDefaults(platform::RegEntry& registry,
                                             const std::string& user_key, bool limit_tolerancing) {
  const std::string key = DefaultsSubkey(user_key, kColumnsSubkey);
  const std::string name(limit_tolerancing ? kLimitValue : kBilateralValue);
  registry.OpenKey(key);
  return ParseColumnList(registry.GetString(name), key + "\\" + name);
}

std::vector<std::int16_t> ReadRowDefaults(platform::RegEntry& registry, const std::string& user_key,
                                          long feature_type, long first_axis) {
  const std::string key = RowsKey(user_key, feature_type);
  registry.OpenKey(key);
  return ParseRowList(registry.GetString(std::string(kRowsValue)), static_cast<int>(first_axis),
                      key + "\\" + std::string(kRowsValue));
}

ReportLayout LoadReportLayout(platform::RegEntry& registry, const LayoutRequest& request) {
  ReportLayout layout;
  layout.headings = ReadHeadingDefaults(registry, request.user_key);
  layout.results.TolMode(request.limit_tolerancing ? 1 : 0);
  ApplyColumns(request.saved_columns.empty()
                   ? ReadColumnDefaults(registry, request.user_key, request.limit_tolerancing)
                   : request.saved_columns,
               layout);
  ApplyRows(request.saved_rows.empty() ? ReadRowDefaults(registry, request.user_key,
                                                         request.feature_type, request.first_axis)
                                       : request.saved_rows,
            layout.results);
  return layout;
}

}  // namespace kenvar::inspection
