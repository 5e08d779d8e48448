#pragma once
// The fixed row and column tables of an inspection report and what each
// entry shows of the host result array s(row, column).

#include <array>
#include <cstdint>
#include <string_view>

#include "i18n/string_numbers.h"

namespace kenvar::inspection {

struct ResultRow {
  std::string_view mnemonic;
  std::int16_t da_index;  // row of the host result array
};

// Two rows share a DA index where the host keeps one value under two names.
inline constexpr std::array<ResultRow, 20> kResultRows{{
    {"R", 0},   {"A", 1},   {"A'", 1},  {"X", 2},  {"Y", 3},  {"Z", 4},   {"DI", 5},
    {"RD", 6},  {"AN", 7},  {"AN'", 7}, {"DS", 8}, {"PS", 9}, {"PE", 10}, {"PA", 11},
    {"RO", 12}, {"FM", 13}, {"I", 14},  {"J", 15}, {"K", 16}, {"MR", 17},
}};

struct ResultColumn {
  std::string_view mnemonic;
  long name;        // string number of the display name
  long limit_name;  // string number under limit tolerancing
};

inline constexpr std::array<ResultColumn, 7> kResultColumns{{
    {"A", i18n::kStrColumnActual, i18n::kStrColumnActual},
    {"N", i18n::kStrColumnNominal, i18n::kStrColumnNominal},
    {"P", i18n::kStrColumnPlusTol, i18n::kStrColumnUpperLimit},
    {"M", i18n::kStrColumnMinusTol, i18n::kStrColumnLowerLimit},
    {"D", i18n::kStrColumnDeviation, i18n::kStrColumnDeviation},
    {"O", i18n::kStrColumnOutTol, i18n::kStrColumnOutTol},
    {"B", i18n::kStrColumnBlank, i18n::kStrColumnBlank},
}};

// Host result array columns.
inline constexpr int kActualColumn = 0;
inline constexpr int kNominalColumn = 1;
inline constexpr int kPlusTolColumn = 2;
inline constexpr int kMinusTolColumn = 3;
inline constexpr int kDeviationColumn = 4;
inline constexpr int kOutOfTolColumn = 5;

// Angles are shown with the angular number of decimals.
constexpr bool IsAngularDAIndex(int da_index) {
  return da_index == 1 || da_index == 7;
}

// Rows that only carry a tolerance: no actual, nominal or minus tolerance.
constexpr bool IsToleranceOnlyRow(std::string_view mnemonic) {
  return mnemonic == "PS" || mnemonic == "FM" || mnemonic == "PA" || mnemonic == "PE" ||
         mnemonic == "RO";
}

}  // namespace kenvar::inspection
