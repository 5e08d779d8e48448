/*
 * Tests how layout lists turn into report rows and columns. SplitLayoutList cuts a comma list into
 * trimmed items, and ParseRowList and ParseColumnList turn those items into RptResults row and
 * column indices. ApplyRows then writes row indices into a table's selection and order. The
 * helpers map indices back to mnemonics, so the expectations read as names. Bad lists must raise
 * an Error with kErrorBadLayout whose description names both the list and the item at fault.
 */
#include "inspection/layout_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/error.h"

namespace kenvar::inspection {
namespace {

// The mnemonics come from a freshly built table, so the names depend only on the fixed
// index-to-mnemonic mapping and not on any selection or order.
std::vector<std::string> RowNames(const std::vector<std::int16_t>& rows) {
  const RptResults table;
  std::vector<std::string> names;
  names.reserve(rows.size());
  for (const std::int16_t row : rows) names.push_back(table.GetRowMnemonic(row));
  return names;
}

std::vector<std::string> ColumnNames(const std::vector<std::int16_t>& columns) {
  const RptResults table;
  std::vector<std::string> names;
  for (const std::int16_t column : columns) names.push_back(table.GetColMnemonic(column));
  return names;
}

TEST(LayoutListSplit, TrimsEveryItemAndSkipsEmptyOnes) {
  using Items = std::vector<std::string>;
  EXPECT_EQ(SplitLayoutList(""), Items{});
  EXPECT_EQ(SplitLayoutList("  "), Items{});
  EXPECT_EQ(SplitLayoutList("X"), Items{"X"});
  EXPECT_EQ(SplitLayoutList(" X ,Y,  Z"), (Items{"X", "Y", "Z"}));
  EXPECT_EQ(SplitLayoutList("X,,Y,"), (Items{"X", "Y"}));
  // Tabs are trimmed like spaces, and the apostrophe stays part of the names "A'" and "AN'".
  EXPECT_EQ(SplitLayoutList("A'\t, AN'"), (Items{"A'", "AN'"}));
}

struct AxisCase {
  int first_axis;  // the host's first working-plane register
  std::vector<std::string> expected;
};

class LayoutListAxes : public testing::TestWithParam<AxisCase> {};

TEST_P(LayoutListAxes, NumberedItemsFollowTheWorkingPlane) {
  const AxisCase& c = GetParam();
  EXPECT_EQ(RowNames(ParseRowList("1,2,3", c.first_axis, "Rows")), c.expected);
}

// The numbered items rotate with the register: with 2 they read X,Y,Z, with 3 they start at Y and
// with 4 at Z. All three cases fit item n naming entry (first_axis - 2 + n - 1) mod 3 of X,Y,Z;
// for example, register 4 and item 2 give 3 mod 3 = 0, which is X.
INSTANTIATE_TEST_SUITE_P(Planes, LayoutListAxes,
                         testing::Values(AxisCase{2, {"X", "Y", "Z"}}, AxisCase{3, {"Y", "Z", "X"}},
                                         AxisCase{4, {"Z", "X", "Y"}}));

TEST(LayoutListRows, MixesAxesWithNamedRowsAndKeepsTheFirstOfARepeat) {
  // With register 4, item 2 is X, as in the Z,X,Y plane case above.
  EXPECT_EQ(RowNames(ParseRowList("DI,2,PS", 4, "Rows")),
            (std::vector<std::string>{"DI", "X", "PS"}));
  // "1" is X here, so the later "X" is already shown.
  EXPECT_EQ(RowNames(ParseRowList("1,X,Y", 2, "Rows")), (std::vector<std::string>{"X", "Y"}));
  // An empty list gives no rows rather than an error.
  EXPECT_TRUE(ParseRowList("", 2, "Rows").empty());
}

TEST(LayoutListRows, ApplyGivesTheListItsOrdersAndKeepsThePermutation) {
  RptResults results;
  // With register 3, item 1 is Y, so the listed rows MR, Y and PS take orders 0, 1 and 2 in list
  // order.
  ApplyRows(ParseRowList("MR,1,PS", 3, "Rows"), results);
  EXPECT_EQ(results.RowsSelected(), 3);
  EXPECT_EQ(results.GetRowMnemonic(results.RowOrderToIndex(0)), "MR");
  EXPECT_EQ(results.GetRowMnemonic(results.RowOrderToIndex(1)), "Y");
  EXPECT_EQ(results.GetRowMnemonic(results.RowOrderToIndex(2)), "PS");
  // Orders 3 to 19 of the 20 must all hold unselected rows, so the rows that were not listed only
  // fill the rest of the order permutation.
  for (std::int16_t order = 3; order < 20; ++order) {
    EXPECT_FALSE(results.GetRowSelected(results.RowOrderToIndex(order)));
  }
}

TEST(LayoutListRows, SavedCollectionsWithRepeatsOrBadIndicesStillFillFromTheTop) {
  RptResults results;
  // Index 5 repeats, and -1 and 25 fall outside the 20 rows, so only rows 5 and 3 are selected, at
  // orders 0 and 1, with the first 5 kept.
  ApplyRows({5, 5, -1, 25, 3}, results);
  EXPECT_EQ(results.RowsSelected(), 2);
  EXPECT_EQ(results.RowOrderToIndex(0), 5);
  EXPECT_EQ(results.RowOrderToIndex(1), 3);
}

struct BadListCase {
  const char* name;
  bool columns;  // a "Columns" list, else a "Rows" list
  const char* text;
  // Only row lists use first_axis; column lists never read it.
  int first_axis;
  const char* mentions;  // the description names the fault
};

class LayoutListErrors : public testing::TestWithParam<BadListCase> {};

TEST_P(LayoutListErrors, AreReportedWithTheListAndTheItem) {
  const BadListCase& c = GetParam();
  try {
    if (c.columns) {
      ParseColumnList(c.text, "Columns\\Bilateral");
    } else {
      ParseRowList(c.text, c.first_axis, "Circle\\Rows");
    }
    // The call must throw, so reaching this line means the bad list was accepted.
    FAIL() << "no error for " << c.text;
  } catch (const Error& error) {
    EXPECT_EQ(error.Number(), kErrorBadLayout);
    // The description must name whichever list was passed in, so the operator can tell which
    // setting is at fault.
    EXPECT_NE(error.Description().find(c.columns ? "Columns\\Bilateral" : "Circle\\Rows"),
              std::string::npos);
    EXPECT_NE(error.Description().find(c.mentions), std::string::npos) << error.Description();
  }
}

// "a" fails because column mnemonics match case exactly. "1,4" fails because there is no fourth
// axis. Register 7 is reported because the list uses the axis items X and 2; compare the
// register-0 list at the end of the file.
INSTANTIATE_TEST_SUITE_P(
    Table, LayoutListErrors,
    testing::Values(BadListCase{"UnknownColumn", true, "A,N,Q", 2, "\"Q\""},
                    BadListCase{"LowerCaseColumn", true, "a", 2, "\"a\""},
                    BadListCase{"SevenColumns", true, "A,N,P,M,D,O,B", 2, "7 columns"},
                    BadListCase{"UnknownRow", false, "X,TP", 2, "\"TP\""},
                    BadListCase{"AxisFour", false, "1,4", 2, "\"4\""},
                    BadListCase{"BadPlaneRegister", false, "X,2", 7, "register is 7"}),
    [](const testing::TestParamInfo<BadListCase>& info) { return info.param.name; });

// Blank is exempt from dropping repeats: "B,N,B,N" keeps both B's but drops the second N.
TEST(LayoutListColumns, ARepeatedColumnIsShownOnceWhereItFirstAppears) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"N,P,N", {"N", "P"}},
      {"A, N ,A,N,P", {"A", "N", "P"}},
      {"B,N,B,N", {"B", "N", "B"}},
      // Seven names, six boxes once the repeat is dropped.
      {"A,N,P,M,D,A,O", {"A", "N", "P", "M", "D", "O"}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ColumnNames(ParseColumnList(text, "Columns")), expected) << text;
  }
}

TEST(LayoutListColumns, BlankMayRepeatUpToSixBoxes) {
  // The limit of six boxes counts the boxes left after repeats are dropped, and blanks count as
  // boxes, so this list of six is accepted.
  EXPECT_EQ(ParseColumnList("B,B,N,B,B,B", "Columns").size(), 6u);
  // A plane register is only needed when the list uses an axis item.
  EXPECT_EQ(ParseRowList("X,PS", 0, "Rows").size(), 2u);
}

}  // namespace
}  // namespace kenvar::inspection
