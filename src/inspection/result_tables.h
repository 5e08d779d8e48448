#pragma once
// The fixed row and column tables of an inspection report and what each
// entry shows of the host result array s(row, column).

#include <array>
#include <cstdint>
#include <string_view>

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
    {"A", 121050, 121050},
    {"N", 121051, 121051},
    {"P", 121052, 121063},
    {"M", 121053, 121064},
    {"D", 121054, 121054},
    {"O", 121055, 121055},
    {"B", 121056, 121056},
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
