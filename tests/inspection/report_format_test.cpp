/*
 * Checks ReportFormatText, which writes a ReportLayout as the host's format text: heading flag
 * characters, then the column mnemonics, a colon, and the selected rows in order, separated by
 * commas. Each table case builds its layout from stored list texts through the layout-list
 * parsers, always with plane register 2. The other tests move and deselect rows, and feed a saved
 * column collection in directly.
 */
#include "inspection/report_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inspection/layout_lists.h"

namespace kenvar::inspection {
namespace {

struct FormatCase {
  const char* name;
  ReportHeadings headings;
  const char* columns;  // a stored "Columns" list
  const char* rows;     // a stored "Rows" list, plane XY
  const char* expected;
};

// The arguments follow the ReportHeadings fields in order. From the table, type gives '?', titles
// off gives '&', graph gives '!' and char_class gives '^', while name and seq together give '%'
// and '#'.
ReportHeadings Headings(bool name, bool type, bool seq, bool titles, bool graph, bool char_class) {
  ReportHeadings headings;
  headings.feature_name = name;
  headings.feature_type = type;
  headings.seq_num = seq;
  headings.column_titles = titles;
  headings.feature_graph = graph;
  headings.char_class = char_class;
  return headings;
}

class ReportFormatTable : public testing::TestWithParam<FormatCase> {};

TEST_P(ReportFormatTable, BuildsTheHostFormatText) {
  const FormatCase& c = GetParam();
  ReportLayout layout;
  layout.headings = c.headings;
  ApplyColumns(ParseColumnList(c.columns, "Columns"), layout);
  // Register 2 makes items 1, 2 and 3 read X, Y and Z, as in the "EveryFlag" case.
  ApplyRows(ParseRowList(c.rows, 2, "Rows"), layout.results);
  EXPECT_EQ(ReportFormatText(layout), c.expected);
}

// The row named PS is written as TP in the text, and "B" repeats in the text just as the column
// list keeps it.
INSTANTIATE_TEST_SUITE_P(
    Table, ReportFormatTable,
    testing::Values(FormatCase{"NameSeqNoGraph", Headings(true, false, true, true, false, false),
                               "N,P,M,D", "X,Y,PS", "%#NPMD:X,Y,TP"},
                    FormatCase{"EveryFlag", Headings(true, true, true, false, true, true),
                               "A,N,P,M,D,O", "1,2,3,DI", "%?#&!^ANPMDO:X,Y,Z,DI"},
                    FormatCase{"NoFlagsButTitles",
                               Headings(false, false, false, true, false, false), "A", "FM",
                               "A:FM"},
                    FormatCase{"TitlesOffOnly", Headings(false, false, false, false, false, false),
                               "", "", "&:"},
                    FormatCase{"BlankColumnsRepeat",
                               Headings(false, false, false, true, true, false), "A,B,N,B",
                               "PS,A',AN'", "!ABNB:TP,A',AN'"},
                    FormatCase{"RowsInListOrder", Headings(false, false, false, true, false, false),
                               " N , D ", " MR, K ,R,X", "ND:MR,K,R,X"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST(ReportFormat, FollowsRowMovesAndSelection) {
  ReportLayout layout;
  layout.headings.column_titles = true;
  ApplyColumns(ParseColumnList("N,P", "Columns"), layout);
  ApplyRows(ParseRowList("X,Y,Z,PS", 2, "Rows"), layout.results);
  RptResults& results = layout.results;
  // PS goes from order 3 to order 0, so X, Y and Z each move down one order, giving "TP,X,Y,Z".
  results.SetRowOrder(results.RowMnemonicToIndex("PS"), 0);
  EXPECT_EQ(ReportFormatText(layout), "NP:TP,X,Y,Z");
  results.SetRowOrder(results.RowMnemonicToIndex("TP"), 1);  // no such row: nothing moves
  // PS moves from order 0 to order 2, so X and Y move back up one.
  results.SetRowOrder(results.RowMnemonicToIndex("PS"), 2);
  EXPECT_EQ(ReportFormatText(layout), "NP:X,Y,TP,Z");
  // A deselected row drops out of the text, while the remaining rows keep their relative order.
  results.SetRowSelected(results.RowMnemonicToIndex("Y"), false);
  EXPECT_EQ(ReportFormatText(layout), "NP:X,TP,Z");
}

TEST(ReportFormat, UnusedAndSavedBoxesAddNothing) {
  ReportLayout layout;
  layout.headings.column_titles = true;
  ApplyColumns({-1, 1, -1, 4, 99}, layout);  // a saved collection with unused boxes
  // The indices -1 and 99 are not columns, so their boxes become kUnusedBox.
  EXPECT_EQ(layout.columns[0], kUnusedBox);
  EXPECT_EQ(layout.columns[4], kUnusedBox);
  EXPECT_TRUE(layout.results.GetColSelected(4));
  // Only indices 1 and 4, N and D, are written. With no rows applied, nothing follows the colon.
  EXPECT_EQ(ReportFormatText(layout), "ND:");
}

}  // namespace
}  // namespace kenvar::inspection
