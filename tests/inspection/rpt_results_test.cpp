/*
 * Tests RptResults, the report's fixed table of 20 result rows and 7 columns. It covers mnemonic
 * and host array index lookups, selection, row orders and localized column names. Row orders must
 * stay a permutation of 0..19 after every move, both in the single-move table and in a long
 * pseudo-random run. Out-of-range indices must read empty or -1 and change nothing. The
 * column-name tests load the English string tables and switch the tolerance mode.
 */
#include "inspection/rpt_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "i18n/string_resources.h"

namespace kenvar::inspection {
namespace {

// Orders of all rows, by index.
std::vector<int> Orders(const RptResults& results) {
  // Position i holds the order of row index i.
  std::vector<int> orders;
  for (std::int16_t i = 0; i < results.RowCount(); ++i) orders.push_back(results.GetRowOrder(i));
  return orders;
}

// Sorting the orders and requiring order i at position i proves that each of 0..RowCount-1 appears
// exactly once. For example, {1,0,2} sorts to {0,1,2} and passes, while {0,0,2} fails at position
// 1.
bool IsPermutation(const RptResults& results) {
  std::vector<int> orders = Orders(results);
  std::sort(orders.begin(), orders.end());
  for (int i = 0; i < static_cast<int>(orders.size()); ++i) {
    if (orders[i] != i) return false;
  }
  return true;
}

TEST(RptResultsTables, RowsAndColumnsMatchTheHostArray) {
  const RptResults results;
  EXPECT_EQ(results.RowCount(), 20);
  EXPECT_EQ(results.ColCount(), 7);
  struct Row {
    std::int16_t index;
    const char* mnemonic;
    std::int16_t da;
  };
  // A and A' share host index 1, so the mapping is not one-to-one. From AN' on, the host index
  // runs two below the row index, for example PS at 11 maps to 9.
  for (const Row& row :
       {Row{0, "R", 0}, Row{1, "A", 1}, Row{2, "A'", 1}, Row{5, "Z", 4}, Row{9, "AN'", 7},
        Row{11, "PS", 9}, Row{15, "FM", 13}, Row{19, "MR", 17}}) {
    SCOPED_TRACE(row.mnemonic);
    EXPECT_EQ(results.GetRowMnemonic(row.index), row.mnemonic);
    EXPECT_EQ(results.GetDAIndex(row.index), row.da);
    EXPECT_EQ(results.RowMnemonicToIndex(row.mnemonic), row.index);
  }
  EXPECT_EQ(results.GetColMnemonic(6), "B");
  EXPECT_EQ(results.ColMnemonicToIndex("O"), 5);
}

TEST(RptResultsTables, OutOfRangeIndicesReadEmptyAndAreIgnored) {
  RptResults results;
  // 32767 is the largest int16. The setter calls below must leave the table as it was: none
  // selected and the orders still a permutation.
  for (const std::int16_t index : {std::int16_t{-1}, std::int16_t{20}, std::int16_t{32767}}) {
    EXPECT_EQ(results.GetDAIndex(index), -1);
    EXPECT_EQ(results.GetRowMnemonic(index), "");
    EXPECT_FALSE(results.GetRowSelected(index));
    results.SetRowSelected(index, true);
    results.SetRowOrder(index, 3);
  }
  EXPECT_EQ(results.RowsSelected(), 0);
  EXPECT_TRUE(IsPermutation(results));
  EXPECT_EQ(results.GetColMnemonic(7), "");
  EXPECT_EQ(results.RowMnemonicToIndex("x"), -1);  // mnemonics match exactly
  EXPECT_EQ(results.ColMnemonicToIndex(""), -1);
  // Orders run from 0 to 19, so 20 and -1 find no row.
  EXPECT_EQ(results.RowOrderToIndex(20), -1);
  EXPECT_EQ(results.RowOrderToIndex(-1), -1);
}

TEST(RptResultsSelection, BlankColumnIsNeverSelected) {
  RptResults results;
  // Index 6 is the blank column "B", and selecting it is refused.
  results.SetColSelected(6, true);
  results.SetColSelected(1, true);
  EXPECT_FALSE(results.GetColSelected(6));
  EXPECT_TRUE(results.GetColSelected(1));
  results.SetRowSelected(3, true);
  results.SetRowSelected(11, true);
  // Selecting row 3 again does not add to the count.
  results.SetRowSelected(3, true);
  EXPECT_EQ(results.RowsSelected(), 2);
}

struct MoveCase {
  const char* name;
  std::int16_t index;
  std::int16_t new_order;
  std::array<int, 20> expected;  // orders by index after the move
};

class RptResultsMoves : public testing::TestWithParam<MoveCase> {};

// Moving a row from order a to order b shifts only the rows whose orders lie between them, by one.
// In "Down", row 1 goes from order 1 to 4, and the rows at orders 2, 3 and 4 drop to 1, 2 and 3.
TEST_P(RptResultsMoves, MovesTheRowAndShiftsOnlyTheRowsInBetween) {
  const MoveCase& c = GetParam();
  RptResults results;
  results.SetRowOrder(c.index, c.new_order);
  EXPECT_EQ(Orders(results), std::vector<int>(c.expected.begin(), c.expected.end()));
  EXPECT_TRUE(IsPermutation(results));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RptResultsMoves,
    testing::Values(
        // Order 5 up to 1: orders 1 to 4 move down by one, the rest stay.
        MoveCase{
            "Up", 5, 1, {0, 2, 3, 4, 5, 1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        MoveCase{
            "Down", 1, 4, {0, 4, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        MoveCase{"ToLast", 0, 19, {19, 0,  1,  2,  3,  4,  5,  6,  7,  8,
                                   9,  10, 11, 12, 13, 14, 15, 16, 17, 18}},
        MoveCase{"ToFirst", 19, 0, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                    11, 12, 13, 14, 15, 16, 17, 18, 19, 0}},
        MoveCase{
            "Same", 7, 7, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        // Past either end means that end, so no row loses its place.
        MoveCase{"PastEnd", 17, 25, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                     10, 11, 12, 13, 14, 15, 16, 19, 17, 18}},
        MoveCase{"BeforeStart", 2, -4, {1,  2,  0,  3,  4,  5,  6,  7,  8,  9,
                                        10, 11, 12, 13, 14, 15, 16, 17, 18, 19}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(RptResultsMoves, ManyMovesKeepAPermutation) {
  RptResults results;
  // The fixed seed makes the run repeat exactly.
  std::uint32_t seed = 12345;
  for (int step = 0; step < 500; ++step) {
    seed = seed * 1103515245u + 12345u;
    const auto index = static_cast<std::int16_t>((seed >> 8) % 20);
    // The order ranges from -2 to 21, so both clamped ends are exercised; the index stays within
    // 0..19.
    const auto order = static_cast<std::int16_t>((seed >> 16) % 24) - 2;
    results.SetRowOrder(index, static_cast<std::int16_t>(order));
    ASSERT_TRUE(IsPermutation(results)) << "after step " << step;
    // Looking up the moved row's order must give the same row back, so RowOrderToIndex and
    // GetRowOrder stay inverse to each other.
    ASSERT_EQ(results.RowOrderToIndex(results.GetRowOrder(index)), index);
  }
}

// The English tables that are copied beside the test program.
class RptResultsColumnNames : public testing::Test {
 protected:
  void SetUp() override {
    // Strings are reset and English is selected before each test, then released in TearDown, so
    // each test loads the tables afresh.
    i18n::ResetStrings();
    long english = 1033;
    i18n::SelectLanguage(english);
  }
  void TearDown() override { i18n::ReleaseStrings(); }
};

TEST_F(RptResultsColumnNames, LimitModeRenamesOnlyTheToleranceColumns) {
  RptResults results;
  const std::vector<std::string> bilateral = {"Actual",    "Nominal",    "Plus Tol", "Minus Tol",
                                              "Deviation", "Out of Tol", "(blank)"};
  std::vector<std::string> limit = bilateral;
  limit[2] = "Upper Limit";
  limit[3] = "Lower Limit";
  struct ModeCase {
    std::int16_t mode;
    const std::vector<std::string>& names;
    const char* gone;  // a name no column has in this mode
  };
  // Any nonzero mode, -2 included, gives the limit names. Going back to 0 restores the bilateral
  // names.
  for (const ModeCase& c :
       {ModeCase{0, bilateral, "Upper Limit"}, ModeCase{1, limit, "Plus Tol"},
        ModeCase{-2, limit, "Minus Tol"}, ModeCase{0, bilateral, "Lower Limit"}}) {
    SCOPED_TRACE(c.mode);
    results.TolMode(c.mode);
    for (std::int16_t i = 0; i < 7; ++i) {
      EXPECT_EQ(results.GetColName(i), c.names[i]);
      // In each mode, every name must lead back to its own index.
      EXPECT_EQ(results.ColNameToIndex(c.names[i]), i);
    }
    // A name that belongs only to the other mode finds no column.
    EXPECT_EQ(results.ColNameToIndex(c.gone), -1);
  }
  // Indices outside 0..6 read an empty name.
  EXPECT_EQ(results.GetColName(7), "");
  EXPECT_EQ(results.GetColName(-1), "");
}

}  // namespace
}  // namespace kenvar::inspection
