// Feature type names and label suffixes.
#include "pointfiles/feature_types.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "i18n/string_resources.h"
#include "point_file_test.h"

namespace kenvar::pointfiles::testing {
namespace {

class FeatureTypesTest : public PointFileTest {};

// FeatureTypeNames returns the count of names, 32, but fills 33 slots because the slots are
// indexed from 1.
TEST_F(FeatureTypesTest, LoadsThirtyTwoNamesInTheirCrossedOrder) {
  std::vector<std::string> names;
  EXPECT_EQ(FeatureTypeNames(names), 32);
  ASSERT_EQ(names.size(), 33u);
  // Entry -> string number, every entry; neighbours are crossed on purpose.
  const std::vector<std::pair<int, long>> entries = {
      {1, 110042},  {2, 110043},  {3, 110044},  {4, 110045},  {5, 110046},  {6, 110048},
      {7, 110047},  {8, 110049},  {9, 110051},  {10, 110050}, {11, 110052}, {12, 110054},
      {13, 110053}, {14, 110055}, {15, 110057}, {16, 110056}, {17, 110058}, {18, 110060},
      {19, 110059}, {20, 110061}, {21, 110062}, {22, 110063}, {23, 110065}, {24, 110064},
      {25, 110099}, {26, 110100}, {27, 110101}, {28, 110102}, {29, 110103}, {30, 110104},
      {31, 110088}, {32, 110096}};
  // Guards the table itself, so a dropped row cannot quietly shorten the check below.
  ASSERT_EQ(entries.size(), 32u);
  for (const auto& [entry, number] : entries) {
    EXPECT_EQ(names[static_cast<std::size_t>(entry)], i18n::LoadResText(number)) << entry;
    // Both values could be empty if a string failed to load, so this check keeps them from
    // matching by accident.
    EXPECT_FALSE(names[static_cast<std::size_t>(entry)].empty()) << entry;
  }
  // Slot 0 is never filled.
  EXPECT_EQ(names[0], "") << "entry 0 is not used";
  // The three relation names are indexed from 0, unlike the feature type names.
  const std::array<long, 3> relations = {110066, 110067, 110068};
  for (std::size_t i = 0; i < relations.size(); ++i) {
    EXPECT_EQ(RelationNames()[i], i18n::LoadResText(relations[i])) << i;
    EXPECT_FALSE(RelationNames()[i].empty()) << i;
  }
  EXPECT_EQ(Suffixes().Circ, "_CIRC");
}

TEST_F(FeatureTypesTest, GivesEachFeatureTypeCodeItsSuffix) {
  // A second call must leave the suffixes below unchanged.
  FeatureSuffixes();
  FeatureSuffixes();  // again before every label: harmless
  // Codes 4 and 6 share "_CIRC". Code 0, code 5009 and codes 29 and 31 get an empty suffix rather
  // than a failure.
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "_PNT"},   {2, "_PLAN"},  {3, "_LINE"},    {4, "_CIRC"},    {6, "_CIRC"},
      {7, "_SPHR"},  {12, "_CYL"},  {13, "_CONE"},   {18, "_ELIP"},   {19, "_DIST"},
      {22, "_WDTH"}, {23, "_CPLF"}, {28, "_CPLR"},   {29, ""},        {30, "_UNK"},
      {31, ""},      {32, "_TRGT"}, {5001, "_ANGL"}, {5003, "_PERP"}, {5008, "_CONC"},
      {5009, ""},    {0, ""}};
  for (const auto& [code, suffix] : cases) EXPECT_EQ(SuffixOfFeatureType(code), suffix) << code;
}

}  // namespace
}  // namespace kenvar::pointfiles::testing
