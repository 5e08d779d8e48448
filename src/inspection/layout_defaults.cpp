/*
 * Reads and saves report layout defaults stored per user key: heading flags, column lists and row
 * lists. LoadReportLayout builds a layout from them. Headings always come from the store and the
 * tolerance mode from the request. Columns and rows come from the request's saved lists when these
 * are non-empty, otherwise from the stored defaults for the tolerancing mode and the feature type.
 */
#include "inspection/layout_defaults.h"

#include "host/report_layout_keys.h"
#include "inspection/feature_kinds.h"
#include "inspection/layout_lists.h"
#include "platform/reg_entry.h"

namespace kenvar::inspection {

namespace {

std::string RowsKey(const std::string& user_key, long feature_type) {
  // An unknown feature type gives an empty subkey view.
  const FeatureKind* kind = FindFeatureKind(feature_type);
  return host::DefaultsSubkey(user_key, kind ? kind->rows_subkey : std::string_view());
}

}  // namespace

ReportHeadings ReadHeadingDefaults(platform::RegEntry& registry, const std::string& user_key) {
  registry.OpenKey(host::DefaultsSubkey(user_key, host::kHeadingsSubkey));
  ReportHeadings headings;
  headings.feature_name = registry.GetBoolean(host::kFeatureNameValue);
  headings.feature_type = registry.GetBoolean(host::kFeatureTypeValue);
  headings.seq_num = registry.GetBoolean(host::kSeqNumValue);
  headings.id_data = registry.GetBoolean(host::kIDDataValue);
  headings.display_values = registry.GetBoolean(host::kDisplayValuesValue);
  // Titles and graph belong to the values: without them they stay off.
  if (headings.display_values) {
    headings.column_titles = registry.GetBoolean(host::kColumnTitlesValue);
    headings.feature_graph = registry.GetBoolean(host::kFeatureGraphValue);
  }
  return headings;
}

void SaveHeadingDefaults(platform::RegEntry& registry, const std::string& user_key,
                         const ReportHeadings& headings) {
  // Writes only four flags. Feature name, type and sequence number are read above but not saved
  // here.
  registry.OpenKey(host::DefaultsSubkey(user_key, host::kHeadingsSubkey));
  registry.SetBoolean(host::kIDDataValue, headings.id_data);
  registry.SetBoolean(host::kDisplayValuesValue, headings.display_values);
  registry.SetBoolean(host::kColumnTitlesValue, headings.column_titles);
  registry.SetBoolean(host::kFeatureGraphValue, headings.feature_graph);
}

std::vector<std::int16_t> ReadColumnDefaults(platform::RegEntry& registry,
                                             const std::string& user_key, bool limit_tolerancing) {
  const std::string key = host::DefaultsSubkey(user_key, host::kColumnsSubkey);
  // Limit tolerancing and bilateral tolerancing keep separate column lists under the same key.
  const std::string name(limit_tolerancing ? host::kLimitValue : host::kBilateralValue);
  registry.OpenKey(key);
  // The full key and value path goes to the parser alongside the text.
  return ParseColumnList(registry.GetString(name), key + "\\" + name);
}

std::vector<std::int16_t> ReadRowDefaults(platform::RegEntry& registry, const std::string& user_key,
                                          long feature_type, long first_axis) {
  const std::string key = RowsKey(user_key, feature_type);
  registry.OpenKey(key);
  // first_axis is passed on so the parser can place rows relative to the first axis.
  return ParseRowList(registry.GetString(std::string(host::kRowsValue)),
                      static_cast<int>(first_axis), key + "\\" + std::string(host::kRowsValue));
}

ReportLayout LoadReportLayout(platform::RegEntry& registry, const LayoutRequest& request) {
  ReportLayout layout;
  layout.headings = ReadHeadingDefaults(registry, request.user_key);
  layout.results.TolMode(request.limit_tolerancing ? 1 : 0);
  // An empty saved list counts as none, so the stored defaults are used instead.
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
