#pragma once
// Names of the inspection report defaults in the settings store (written by
// the host's installation, read by the inspection report), below the
// host context's user key.

#include <string>
#include <string_view>

namespace kenvar::host {

inline constexpr std::string_view kDefaultsSubkey = "\\InspectionDefaults";
inline constexpr std::string_view kHeadingsSubkey = "Headings";
inline constexpr std::string_view kColumnsSubkey = "Columns";
inline constexpr std::string_view kRowsValue = "Rows";

// "Headings" values.
inline constexpr std::string_view kFeatureNameValue = "FeatureName";
inline constexpr std::string_view kFeatureTypeValue = "FeatureType";
inline constexpr std::string_view kSeqNumValue = "SeqNum";
inline constexpr std::string_view kIDDataValue = "IDData";
inline constexpr std::string_view kDisplayValuesValue = "DisplayValues";
inline constexpr std::string_view kColumnTitlesValue = "ColumnTitles";
inline constexpr std::string_view kFeatureGraphValue = "FeatureGraph";

// "Columns" values.
inline constexpr std::string_view kBilateralValue = "Bilateral";
inline constexpr std::string_view kLimitValue = "Limit";

// base = user key + "\InspectionDefaults".
inline std::string DefaultsKey(std::string_view user_key) {
  return std::string(user_key) + std::string(kDefaultsSubkey);
}

inline std::string DefaultsSubkey(std::string_view user_key, std::string_view subkey) {
  std::string key = DefaultsKey(user_key);
  if (!subkey.empty()) key.append("\\").append(subkey);
  return key;
}

}  // namespace kenvar::host
