/*
 * Provides the names and label suffixes of feature types from three static tables.
 * FeatureTypeNames loads the 32 entry names from the string tables into the caller's list, the
 * three relation names into a static array that RelationNames returns, and then refills the suffix
 * table. SuffixOfFeatureType maps a code to a suffix through ranges that point into that table.
 * Until FeatureTypeNames or FeatureSuffixes has run, the relation names and every suffix are empty
 * strings.
 */
#include "pointfiles/feature_types.h"

#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"

namespace kenvar::pointfiles {

namespace {

// String numbers of entries 1..32; some neighbours are crossed on purpose.
constexpr std::array<long, kFeatureTypeNameCount> kNameStrings = {
    i18n::kStrFeatureTypeUndefined,
    i18n::kStrFeatureTypeNone,
    i18n::kStrFeatureTypePoint,
    i18n::kStrFeatureTypePlane,
    i18n::kStrFeatureTypeLine,
    i18n::kStrFeatureTypeCircleInside,
    i18n::kStrFeatureTypeCircle,
    i18n::kStrFeatureTypeCircleOutside,
    i18n::kStrFeatureTypeSphereInside,
    i18n::kStrFeatureTypeSphere,
    i18n::kStrFeatureTypeSphereOutside,
    i18n::kStrFeatureTypeCylinderInside,
    i18n::kStrFeatureTypeCylinder,
    i18n::kStrFeatureTypeCylinderOutside,
    i18n::kStrFeatureTypeConeInside,
    i18n::kStrFeatureTypeCone,
    i18n::kStrFeatureTypeConeOutside,
    i18n::kStrFeatureTypeEllipseInside,
    i18n::kStrFeatureTypeEllipse,
    i18n::kStrFeatureTypeEllipseOutside,
    i18n::kStrFeatureTypeDistance,
    i18n::kStrFeatureTypeWidthInside,
    i18n::kStrFeatureTypeWidth,
    i18n::kStrFeatureTypeWidthOutside,
    i18n::kStrFeatureTypeFrontLinesInside,
    i18n::kStrFeatureTypeFrontLines,
    i18n::kStrFeatureTypeFrontLinesOutside,
    i18n::kStrFeatureTypeRearLinesInside,
    i18n::kStrFeatureTypeRearLines,
    i18n::kStrFeatureTypeRearLinesOutside,
    i18n::kStrFeatureTypeRectangle,
    i18n::kStrFeatureTypeUnknownScan};
// Index i holds the name of relation row 5001 + i.
constexpr std::array<long, 3> kRelationStrings = {
    i18n::kStrRelationAngle, i18n::kStrRelationParallelism, i18n::kStrRelationPerpendicularity};

std::array<std::string, 3>& Relations() {
  static std::array<std::string, 3> names;
  return names;
}

FeatureSuffixTexts& SuffixTable() {
  static FeatureSuffixTexts texts;
  return texts;
}

}  // namespace

// The list is indexed by entry number: entry 3 takes kNameStrings[2], and index 0 stays empty.
int FeatureTypeNames(std::vector<std::string>& list) {
  list.assign(kFeatureTypeNameCount + 1, std::string());
  for (int entry = 1; entry <= kFeatureTypeNameCount; ++entry) {
    list[static_cast<std::size_t>(entry)] =
        i18n::LoadResText(kNameStrings[static_cast<std::size_t>(entry - 1)]);
  }
  for (std::size_t i = 0; i < kRelationStrings.size(); ++i) {
    Relations()[i] = i18n::LoadResText(kRelationStrings[i]);
  }
  // Loading the names refreshes the suffixes as well, so callers need only this one call.
  FeatureSuffixes();
  return kFeatureTypeNameCount;
}

const std::array<std::string, 3>& RelationNames() {
  return Relations();
}

void FeatureSuffixes() {
  // The texts fill the members in declaration order, Pnt through Conc, twenty-two in all.
  SuffixTable() = {"_PNT",  "_PLAN", "_LINE", "_CIRC", "_SPHR", "_CYL",  "_CONE", "_ELIP",
                   "_DIST", "_WDTH", "_CPLF", "_CPLR", "_UNK",  "_TRGT", "_ANGL", "_PARL",
                   "_PERP", "_ANGR", "_TRUN", "_CRUN", "_POSN", "_CONC"};
}

const FeatureSuffixTexts& Suffixes() {
  return SuffixTable();
}

std::string_view SuffixOfFeatureType(int code) {
  const FeatureSuffixTexts& s = SuffixTable();
  struct Range {
    int first, last;
    const std::string* suffix;
  };
  // A range covers one code or three neighbouring codes sharing a suffix: 4, 5 and 6 all give
  // "_CIRC", and 11 gives "_CYL". Codes 0, 29, 31 and anything outside the ranges have no suffix.
  const Range ranges[] = {
      {1, 1, &s.Pnt},        {2, 2, &s.Plan},       {3, 3, &s.Line},       {4, 6, &s.Circ},
      {7, 9, &s.Sphr},       {10, 12, &s.Cyl},      {13, 15, &s.Cone},     {16, 18, &s.Elip},
      {19, 19, &s.Dist},     {20, 22, &s.Wdth},     {23, 25, &s.Cplf},     {26, 28, &s.Cplr},
      {30, 30, &s.Unk},      {32, 32, &s.Trgt},     {5001, 5001, &s.Angl}, {5002, 5002, &s.Parl},
      {5003, 5003, &s.Perp}, {5004, 5004, &s.Angr}, {5005, 5005, &s.Trun}, {5006, 5006, &s.Crun},
      {5007, 5007, &s.Posn}, {5008, 5008, &s.Conc}};
  for (const Range& range : ranges) {
    // The ranges do not overlap, so the first match is the only one; the view refers to the string
    // held in the static table.
    if (code >= range.first && code <= range.last) return *range.suffix;
  }
  return {};
}

}  // namespace kenvar::pointfiles
