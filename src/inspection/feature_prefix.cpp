/*
 * Maps a host feature type code to its label prefix by scanning a constant table of inclusive type
 * ranges in order. The first range that holds the code gives the prefix. A code in no range, such
 * as 29, 31 or 0, gives an empty string.
 */
#include "inspection/feature_prefix.h"

#include <array>
#include <string_view>

namespace kenvar::inspection {

namespace {

// One inclusive range of type codes that share a prefix. A single code has equal ends, as in {19,
// 19}.
struct Prefix {
  long first_type;
  long last_type;
  std::string_view text;
};

// Stand-in until the point files' feature suffix table is wired in.
constexpr std::array<Prefix, 22> kPrefixes{{
    {1, 1, "_PNT"},        {2, 2, "_PLAN"},       {3, 3, "_LINE"},       {4, 6, "_CIRC"},
    {7, 9, "_SPHR"},       {10, 12, "_CYL"},      {13, 15, "_CONE"},     {16, 18, "_ELIP"},
    {19, 19, "_DIST"},     {20, 22, "_WDTH"},     {23, 25, "_CPLF"},     {26, 28, "_CPLR"},
    {30, 30, "_UNK"},      {32, 32, "_TRGT"},     {5001, 5001, "_ANGL"}, {5002, 5002, "_PARL"},
    {5003, 5003, "_PERP"}, {5004, 5004, "_ANGR"}, {5005, 5005, "_TRUN"}, {5006, 5006, "_CRUN"},
    {5007, 5007, "_POSN"}, {5008, 5008, "_CONC"},
}};

}  // namespace

std::string FeaturePrefix(long type) {
  for (const Prefix& prefix : kPrefixes) {
    // Type 5 fails every range before {4, 6}, so it returns "_CIRC"; ranges do not overlap, so
    // order only decides speed.
    if (type >= prefix.first_type && type <= prefix.last_type) return std::string(prefix.text);
  }
  return {};
}

}  // namespace kenvar::inspection
