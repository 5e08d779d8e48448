#pragma once
// Names and label suffixes of measured feature types. The names come from
// the string tables and fill the inspection report's feature type list; the
// suffixes build feature labels such as "_CIRC3".

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kenvar::pointfiles {

inline constexpr int kFeatureTypeNameCount = 32;

// Sizes `list` to entries 1..32 (entry 0 unused), loads the names, the three
// relation names and the suffixes; returns 32.
int FeatureTypeNames(std::vector<std::string>& list);

// The names of the relation rows 5001, 5002 and 5003 (angle, parallel,
// perpendicular), as last loaded by FeatureTypeNames.
const std::array<std::string, 3>& RelationNames();

struct FeatureSuffixTexts {
  std::string Pnt, Plan, Line, Circ, Sphr, Cyl, Cone, Elip, Dist, Wdth, Cplf, Cplr, Unk, Trgt;
  std::string Angl, Parl, Perp, Angr, Trun, Crun, Posn, Conc;
};

// Sets the suffix texts; may be called any number of times.
void FeatureSuffixes();
const FeatureSuffixTexts& Suffixes();

// The suffix the report model uses for feature type `code` (empty for a
// code without one).
std::string_view SuffixOfFeatureType(int code);

}  // namespace kenvar::pointfiles
