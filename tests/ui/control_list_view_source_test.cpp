// ListView with rows from a source: whatever reads the list (its texts, a
// sort, a selection, a removal, an edit) sees the rows as if they were
// stored, and an item is made only of a row code asks an item of.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"
#include "support/generated_rows.h"
#include "support/headless_test.h"
#include "ui/controls/list_view.h"
#include "ui/form.h"

namespace kenvar::ui {
namespace {

using testing::GeneratedRows;

// "R<i>" with the sub-items "<i % 3>" and "x<i>"; every fourth row in red.
ListRow Numbered(int row) {
  // Row 4, for example, reads "R4" with sub-items "1" and "x4", shown in red because 4 % 4 is 0.
  return {"R" + std::to_string(row),
          {std::to_string(row % 3), "x" + std::to_string(row)},
          row % 4 == 0 ? colors::kRed : colors::kWindowText};
}

// The list shares the source it is given, and each test checks through ItemsMade how many rows
// were turned into items.
class ListViewSourceTest : public HeadlessLoopTest {
 protected:
  // A stored item "K" (sub-item "1") first, then `count` rows of a source.
  void Fill(int count) {
    list_.SetView(list_view_style::kReport);
    list_.Add(0, "_k", "K").SetSubItem(1, "1");
    source_ = std::make_shared<GeneratedRows>(count, Numbered);
    // The source's rows follow the stored item, so source row r is list row r + 2.
    list_.AddRows(source_);
  }

  // Every row as "text|sub-item 1", read without making items.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    // Rows are numbered from 1 to Count, and reading them through RowText makes no item.
    for (int i = 1; i <= list_.Count(); ++i) {
      shown.push_back(list_.RowText(i, 0) + "|" + list_.RowText(i, 1));
    }
    return shown;
  }

  std::shared_ptr<Form> form_ = std::make_shared<Form>("frmList");
  ListView& list_ = form_->Add<ListView>("lvwOutput");
  std::shared_ptr<GeneratedRows> source_;
};

TEST_F(ListViewSourceTest, RowsReadAsStoredOnesAndAnItemIsMadeOnlyWhenAskedFor) {
  int notices = 0;
  form_->AddObserver([&](const ModelChange& change) {
    if (change.control == &list_ && change.property == "ListItems") ++notices;
  });
  Fill(6);
  EXPECT_EQ(notices, 3) << "the stored item and its sub-item, then the source's rows at once";
  EXPECT_EQ(list_.Count(), 7);
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"K|1", "R0|0", "R1|1", "R2|2", "R3|0", "R4|1", "R5|2"}));
  // Row 3 is source row 1, so its sub-item 2 is "x1".
  EXPECT_EQ(list_.RowText(3, 2), "x1");
  EXPECT_EQ(list_.RowText(3, 3), "") << "past the row's last sub-item";
  // Row 2 is source row 0, and 0 % 4 is 0, so it shows red. Row 3 is source row 1, so it does not.
  EXPECT_EQ(list_.RowLook(2).fore_color, colors::kRed);
  EXPECT_EQ(list_.RowLook(3).fore_color, colors::kWindowText);
  EXPECT_EQ(source_->ItemsMade(), 0);

  // List row 6 is source row 4, so it reads "R4", sub-items "1" and "x4", shown red, with no key.
  ListItem& item = list_.Item(6);
  EXPECT_EQ(item.Text(), "R4");
  EXPECT_EQ(item.SubItem(1), "1");
  EXPECT_EQ(item.SubItem(2), "x4");
  EXPECT_EQ(item.ForeColor(), colors::kRed);
  EXPECT_EQ(item.Key(), "");
  EXPECT_EQ(item.Index(), 6);
  EXPECT_EQ(&list_.Item(6), &item) << "made once, then kept";
  EXPECT_EQ(source_->ItemsMade(), 1);
  // There are 7 rows, so row 8 is past the end, and index 0 is below the first row.
  EXPECT_THROW(list_.RowText(8, 0), Error);
  EXPECT_THROW(list_.Item(0), Error);
}

// Each case acts on "K" and six source rows; the rows then read as listed,
// and only the rows an item was asked of have one.
TEST_F(ListViewSourceTest, EveryOperationSeesTheSameRows) {
  struct Case {
    const char* what;
    std::function<void(ListView&)> act;
    std::vector<std::string> shown;
    int items_made;
  };
  // Sorting compares texts: "K" sorts before "R". Equal sub-items keep their order, so 0 gives R0,
  // R3, then 1 gives K, R1, R4. Item(4) is R2, and after the edit "A" sorts first. In the last
  // case, Item(6) is R4; removing row 2 (R0) makes it row 5, which it writes into its own
  // sub-item.
  const std::vector<Case> cases = {
      {"sorted by text, descending",
       [](ListView& l) {
         l.SetSortOrder(1);
         l.SetSorted(true);
       },
       {"R5|2", "R4|1", "R3|0", "R2|2", "R1|1", "R0|0", "K|1"},
       0},
      {"sorted by a sub-item, equal rows in their order",
       [](ListView& l) {
         l.SetSortKey(1);
         l.SetSorted(true);
       },
       {"R0|0", "R3|0", "K|1", "R1|1", "R4|1", "R2|2", "R5|2"},
       0},
      {"a row removed by index",
       [](ListView& l) { l.Remove(3); },
       {"K|1", "R0|0", "R2|2", "R3|0", "R4|1", "R5|2"},
       0},
      {"a row edited, then the list sorted",
       [](ListView& l) {
         l.Item(4).SetText("A");
         l.Item(4).SetSubItem(1, "9");
         l.SetSorted(true);
       },
       {"A|9", "K|1", "R0|0", "R1|1", "R3|0", "R4|1", "R5|2"},
       1},
      {"an item added among them",
       [](ListView& l) { l.Add(3, "_n", "N").SetSubItem(1, "7"); },
       {"K|1", "R0|0", "N|7", "R1|1", "R2|2", "R3|0", "R4|1", "R5|2"},
       0},
      {"an item added to the sorted list",
       [](ListView& l) {
         l.SetSorted(true);
         l.Add(0, "_n", "R2");
       },
       {"K|1", "R0|0", "R1|1", "R2|2", "R2|", "R3|0", "R4|1", "R5|2"},
       0},
      {"an item made, then a row before it removed",
       [](ListView& l) {
         ListItem& item = l.Item(6);
         l.Remove(2);
         item.SetSubItem(1, std::to_string(item.Index()));
       },
       {"K|1", "R1|1", "R2|2", "R3|0", "R4|5", "R5|2"},
       1},
  };
  int lists = 0;
  for (const Case& c : cases) {
    // Each case gets a new list and a new source, so no case sees another's sorting, edits or
    // items.
    auto& list = form_->Add<ListView>("lvwCase" + std::to_string(++lists));
    list.Add(0, "_k", "K").SetSubItem(1, "1");
    auto source = std::make_shared<GeneratedRows>(6, Numbered);
    list.AddRows(source);
    c.act(list);
    std::vector<std::string> shown;
    for (int i = 1; i <= list.Count(); ++i) {
      shown.push_back(list.RowText(i, 0) + "|" + list.RowText(i, 1));
    }
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(source->ItemsMade(), c.items_made) << c.what;
    // The stored item is still found by its key after every operation.
    EXPECT_EQ(list.Item("_k").Text(), "K") << c.what;
  }
}

TEST_F(ListViewSourceTest, SelectingARowMakesItsItemAndRemovingItClearsTheSelection) {
  Fill(6);
  form_->Show();
  std::string clicked;
  list_.on_item_click = [&](ListItem& item) { clicked = item.Text(); };
  // Item(4) is source row 2, "R2", and it is the only item made before the click.
  list_.OperatorClickItem(list_.Item(4));
  EXPECT_EQ(clicked, "R2");
  ASSERT_NE(list_.SelectedItem(), nullptr);
  EXPECT_EQ(list_.SelectedItem()->Index(), 4);
  EXPECT_EQ(source_->ItemsMade(), 1);
  list_.SetSortOrder(1);
  list_.SetSorted(true);
  // Sorted descending, the rows read R5, R4, R3, R2, R1, R0, K, so R2 stays at row 4.
  EXPECT_EQ(list_.SelectedItem()->Index(), 4) << "R2 is fourth from the end too";
  EXPECT_EQ(list_.SelectedItem()->Text(), "R2");
  list_.Remove(4);
  EXPECT_EQ(list_.SelectedItem(), nullptr);
}

TEST_F(ListViewSourceTest, ClearLetsTheSourceGoAndTheListTakesNewRows) {
  Fill(6);
  // The weak pointer watches the source without keeping it alive. Once the fixture drops its own
  // share, only the list holds the source.
  const std::weak_ptr<GeneratedRows> held = source_;
  source_.reset();
  EXPECT_FALSE(held.expired()) << "the list shares its source";
  list_.Clear();
  EXPECT_TRUE(held.expired());
  EXPECT_EQ(list_.Count(), 0);
  // After Clear, new rows start again at row 1.
  list_.AddRows(std::make_shared<GeneratedRows>(2, Numbered));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"R0|0", "R1|1"}));
}

// A long report's rows: reading, sorting and removing cost no item a row.
TEST_F(ListViewSourceTest, AHugeListMakesOnlyTheItemsAskedFor) {
  constexpr int kRows = 100'000;
  Fill(kRows);
  EXPECT_EQ(list_.Count(), kRows + 1);
  // The last row, kRows + 1, is source row 99999.
  EXPECT_EQ(list_.RowText(kRows + 1, 2), "x99999");
  // List row 50001 is source row 49999. This is the only item the test makes.
  EXPECT_EQ(list_.Item(50'001).Text(), "R49999");
  // Row 1 is the stored item "K". Removing it is why Find("_k") later returns nullptr.
  list_.Remove(1);
  list_.SetSortOrder(1);
  list_.SetSorted(true);
  // Compared as texts, "R99999" is the greatest and "R0" the least, so they end up first and last
  // among the 100000 rows that remain.
  EXPECT_EQ(list_.RowText(1, 0), "R99999") << "compared as texts";
  EXPECT_EQ(list_.RowText(kRows, 0), "R0");
  EXPECT_EQ(list_.Find("_k"), nullptr);
  EXPECT_EQ(source_->ItemsMade(), 1);
}

}  // namespace
}  // namespace kenvar::ui
