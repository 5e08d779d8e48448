#pragma once
// What the inspection report accepts as a feature name and the I.D. history
// it keeps for the operator.

#include <string>
#include <string_view>
#include <vector>

namespace kenvar::inspection {

// Name length limits of the host's feature names.
inline constexpr int kShortNameLength = 10;  // hosts of MLB version 0
inline constexpr int kLongNameLength = 64;
int FeatureNameLimit(long host_mlb_version);

// True when the host cannot take `name` (already trimmed) as a feature name:
// an empty name, a name starting with "_" other than the default name, or a
// name the host keeps for itself (FR, F1 ... F9).
bool FeatureNameRefused(std::string_view name, std::string_view default_name);

// The key of the "SupportFunctions" entry that marks a name as used.
std::string SupportFunctionKey(std::string_view name);

// I.D. history: at most kIdHistoryLimit + 1 entries, newest first.
inline constexpr std::size_t kIdHistoryLimit = 20;
inline constexpr std::size_t kIdTextLimit = 75;
// Puts `text` at the top unless it is listed already; a full list loses its
// last entry first.
void RememberId(std::vector<std::string>& history, const std::string& text);

}  // namespace kenvar::inspection
