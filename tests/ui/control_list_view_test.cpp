// ListView: keyed insertion, selection, sorting and columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"
#include "support/headless_test.h"
#include "ui/controls/list_view.h"
#include "ui/form.h"
#include "ui/headless_event_loop.h"

namespace kenvar::ui {
namespace {

class ListViewTest : public HeadlessLoopTest {
 protected:
  std::shared_ptr<Form> form_ = std::make_shared<Form>("frmList");
  // list_ binds to the control the form hands back from Add, so form_ has to be declared above it
  // and be built first.
  ListView& list_ = form_->Add<ListView>("lvwCommands");

  // Collects the keys in display order through the 1-based Item(i), from 1 up to Count(); an empty
  // list gives an empty vector.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (int i = 1; i <= list_.Count(); ++i) keys.push_back(list_.Item(i).Key());
    return keys;
  }
};

TEST_F(ListViewTest, InsertionByKeyTakesThePlaceOfThatItem) {
  // Index 0 appends, so the three items land in the order they are added: _1 at 1, _2 at 2, END at
  // 3.
  list_.Add(0, "_1", "MOVE");
  list_.Add(0, "_2", "TOUCH");
  list_.Add(0, "END", "End");
  // Adding at the index _2 holds (2) puts the new item at 2 and pushes _2 and END down one each,
  // so END goes from 3 to 4.
  const int at = list_.Item("_2").Index();
  list_.Add(at, "_7", "inserted");
  EXPECT_EQ(Keys(), (std::vector<std::string>{"_1", "_7", "_2", "END"}));
  EXPECT_EQ(list_.Item("END").Index(), 4);
  // Index 0 still appends after an insertion, giving the fifth position.
  list_.Add(0, "_8", "appended");
  EXPECT_EQ(list_.Item(5).Key(), "_8");
}

TEST_F(ListViewTest, PositionsStayRightAcrossManyChunks) {
  // Enough items for several chunks; insert in the middle and remove again.
  for (int i = 0; i < 3000; ++i) list_.Add(0, "_" + std::to_string(i), "c");
  // Each new item goes in just before _1500, after the ones inserted earlier, so _n0 ends at 1501,
  // _n999 at 2500 and _1500 at 1501 + 1000 = 2501.
  for (int i = 0; i < 1000; ++i) {
    const int at = list_.Item("_1500").Index();
    list_.Add(at, "_n" + std::to_string(i), "n");
  }
  EXPECT_EQ(list_.Count(), 4000);
  EXPECT_EQ(list_.Item("_1500").Index(), 2501);
  EXPECT_EQ(list_.Item(1501).Key(), "_n0");
  EXPECT_EQ(list_.Item(2500).Key(), "_n999");
  // After every inserted item is removed, each original key must be back at its own number plus
  // one; the probes take both ends and neighbouring pairs in the middle.
  for (int i = 0; i < 1000; ++i) list_.Remove("_n" + std::to_string(i));
  for (int i : {0, 511, 512, 1499, 1500, 2999}) {
    EXPECT_EQ(list_.Item(i + 1).Key(), "_" + std::to_string(i));
    EXPECT_EQ(list_.Item("_" + std::to_string(i)).Index(), i + 1);
  }
}

TEST_F(ListViewTest, KeyErrors) {
  list_.Add(0, "_1", "a");
  struct Case {
    const char* key;
    int index;
    long error;
  };
  // A key already in use, the all-digit key "12", and index 5 in a one-item list each must raise
  // the error number given with them.
  for (const Case& c : {Case{"_1", 0, 35602}, Case{"12", 0, 35603}, Case{"_2", 5, 35600}}) {
    try {
      list_.Add(c.index, c.key, "x");
      // Reached only when Add did not throw; the key names the failing case.
      ADD_FAILURE() << c.key;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), c.error) << c.key;
    }
  }
  // Find reports an unknown key as null, while Item throws for the same key.
  EXPECT_EQ(list_.Find("_9"), nullptr);
  EXPECT_THROW(list_.Item("_9"), Error);
}

// The key index refers to the items' own keys: an item removed (or its key
// given to a new item) is no longer found by it, the others still are.
TEST_F(ListViewTest, KeysStayFoundAcrossRemovalAndReuse) {
  struct Case {
    const char* name;
    std::vector<std::string> remove;  // by key, in order
    std::vector<std::string> add;     // appended afterwards, text "new"
  };
  const Case cases[] = {
      {"removed", {"_2"}, {}},
      {"key given to a new item", {"_2"}, {"_2"}},
      {"key moves to the end", {"_1", "_3"}, {"_3", "_1"}},
      {"long keys", {"_a key too long to fit within the string itself"}, {"_4"}},
  };
  for (const Case& c : cases) {
    // Clear makes each case start from the same four items, one of them with a long key.
    list_.Clear();
    const std::vector<std::string> first = {"_1", "_2", "_3",
                                            "_a key too long to fit within the string itself"};
    for (const std::string& key : first) list_.Add(0, key, "old");
    for (const std::string& key : c.remove) list_.Remove(key);
    for (const std::string& key : c.add) list_.Add(0, key, "new");
    for (const std::string& key : first) {
      const bool removed = std::find(c.remove.begin(), c.remove.end(), key) != c.remove.end();
      const bool added = std::find(c.add.begin(), c.add.end(), key) != c.add.end();
      const ListItem* item = list_.Find(key);
      // A key must be found exactly when it was not removed or was added back afterwards.
      ASSERT_EQ(item != nullptr, !removed || added) << c.name << " " << key;
      if (item != nullptr) {
        // A key that was added back must find the new item, not the one removed before.
        EXPECT_EQ(item->Text(), added ? "new" : "old") << c.name << " " << key;
      }
    }
    for (const std::string& key : c.add) {
      ASSERT_NE(list_.Find(key), nullptr) << c.name << " " << key;
      EXPECT_EQ(list_.Item(key).Key(), key) << c.name;
      // Key to index and back to key must agree, so the key lookup and the positions match after
      // the removals.
      EXPECT_EQ(list_.Item(list_.Item(key).Index()).Key(), key) << c.name;
    }
    // For example, "key moves to the end": 4 - 2 + 2 = 4 items.
    EXPECT_EQ(list_.Count(), static_cast<int>(first.size() - c.remove.size() + c.add.size()))
        << c.name;
  }
}

// Icons are shared between the items naming the same image; each item still
// keeps its own, and its tag.
TEST_F(ListViewTest, ItemsKeepTheirOwnIconsAndTags) {
  // The fourth argument is the large icon and the fifth the small one, as the checks below show;
  // blank gets no large icon.
  ListItem& blank = list_.Add(0, "_1", "a", {}, "Blank");
  ListItem& other = list_.Add(0, "_2", "b", "Big", "Blank");
  // Changing other's small icon and tag must not reach blank, even though both began with the
  // small icon "Blank".
  other.SetSmallIcon("Deleted");
  other.SetTag("DELETED");
  EXPECT_EQ(blank.SmallIcon(), "Blank");
  EXPECT_EQ(blank.Icon(), "");
  EXPECT_EQ(blank.Tag(), "");
  EXPECT_EQ(other.SmallIcon(), "Deleted");
  EXPECT_EQ(other.Icon(), "Big");
  EXPECT_EQ(other.Tag(), "DELETED");
  // An empty string clears the small icon and the tag.
  other.SetSmallIcon("");
  other.SetTag("");
  EXPECT_EQ(other.SmallIcon(), "");
  EXPECT_EQ(other.Tag(), "");
  // The first row's look still shows blank's own small icon.
  EXPECT_EQ(list_.RowLook(1).small_icon, "Blank");
}

TEST_F(ListViewTest, SortingByColumnAndOrderKeepsNewItemsInPlace) {
  list_.SetView(list_view_style::kReport);
  list_.AddColumn("Point", "Point");
  list_.AddColumn("Dev", "Dev");
  auto add = [&](const std::string& key, const std::string& text, const std::string& dev) {
    list_.Add(0, key, text).SetSubItem(1, dev);
  };
  add("_a", "b", "3");
  add("_b", "A", "1");
  add("_c", "c", "2");
  // Sorting with the default key 0 and order 0 orders by the item text ascending: "A", "b", "c".
  list_.SetSorted(true);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"_b", "_a", "_c"}));
  // Key 1 sorts by the "Dev" sub-item, order 1 descending: "3", "2", "1" gives _a, _c, _b.
  list_.SetSortKey(1);
  list_.SetSortOrder(1);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"_a", "_c", "_b"}));
  list_.SetSortKey(0);
  // Back on the text, still descending, the new item goes straight to its place; "c", "B2", "b",
  // "A" shows case is ignored, since a plain byte compare would put "b" before "B2".
  add("_d", "B2", "");
  EXPECT_EQ(Keys(), (std::vector<std::string>{"_c", "_d", "_a", "_b"}));
}

// Rows added at once follow the items already there (a sorted list takes
// each in its place by its own texts, after equal ones) and the list
// announces them with a single change.
TEST_F(ListViewTest, AddRowsPlacesRowsAndAnnouncesThemOnce) {
  // Each row is a text and its sub-items; none of them has a key.
  const std::vector<ListRow> rows = {{"b", {"2", "x"}}, {"A", {"9"}}, {"a", {}}, {"c", {"1"}}};
  struct Case {
    bool sorted;
    int sort_key;
    int sort_order;
    std::vector<std::string> shown;  // text|sub-item 1|sub-item 2|key
  };
  // Unsorted rows follow _old in order; sorted by text, "A" and "a" tie and keep arrival order,
  // and _old's "B" stays ahead of the equal "b"; by sub-item 1 descending the values "9", "5",
  // "2", "1", "" set the order.
  const std::vector<Case> cases = {
      {false, 0, 0, {"B|5||_old", "b|2|x|", "A|9||", "a|||", "c|1||"}},
      {true, 0, 0, {"A|9||", "a|||", "B|5||_old", "b|2|x|", "c|1||"}},
      {true, 1, 1, {"A|9||", "B|5||_old", "b|2|x|", "c|1||", "a|||"}},
  };
  int lists = 0;
  for (const Case& c : cases) {
    // Each case gets its own list with its own name, so earlier cases' items do not mix in.
    auto& list = form_->Add<ListView>("lvwRows" + std::to_string(++lists));
    // The sort settings are in place before _old, so _old is placed under the same rules as the
    // rows.
    list.SetSortKey(c.sort_key);
    list.SetSortOrder(c.sort_order);
    list.SetSorted(c.sorted);
    list.Add(0, "_old", "B").SetSubItem(1, "5");
    int notices = 0;
    // Counts only changes to this list's items; the whole batch must produce one.
    const int id = form_->AddObserver([&](const ModelChange& change) {
      if (change.control == &list && change.property == "ListItems") ++notices;
    });
    // AddRows takes a row count and a callback that turns a zero-based row number into a row.
    list.AddRows(static_cast<int>(rows.size()),
                 [&](int row) { return rows[static_cast<std::size_t>(row)]; });
    // The observer captures notices and list by reference, so it is removed while both are still
    // alive.
    form_->RemoveObserver(id);
    std::vector<std::string> shown;
    for (int i = 1; i <= list.Count(); ++i) {
      const ListItem& item = list.Item(i);
      shown.push_back(item.Text() + "|" + item.SubItem(1) + "|" + item.SubItem(2) + "|" +
                      item.Key());
      // Every row's Index must match its display position after the batch.
      EXPECT_EQ(item.Index(), i);
    }
    EXPECT_EQ(shown, c.shown) << lists;
    EXPECT_EQ(notices, 1) << lists;
    // The rows did not disturb _old, and rows added without a key show an empty key.
    EXPECT_EQ(list.Item("_old").Text(), "B");
  }
}

TEST_F(ListViewTest, SelectionIsClearedByNothingAndByRemovingTheItem) {
  auto& first = list_.Add(0, "_1", "a");
  list_.Add(0, "_2", "b");
  first.SetSelected(true);
  EXPECT_EQ(list_.SelectedItem(), &first);
  // A null item clears the selection.
  list_.SetSelectedItem(nullptr);
  EXPECT_EQ(list_.SelectedItem(), nullptr);
  first.SetSelected(true);
  // Removing the selected item leaves nothing selected.
  list_.Remove("_1");
  EXPECT_EQ(list_.SelectedItem(), nullptr);
}

TEST_F(ListViewTest, OperatorItemClickSelectsThenRaisesItemClick) {
  list_.Add(0, "_1", "a");
  auto& second = list_.Add(0, "_2", "b");
  std::vector<std::string> log;
  list_.on_item_click = [&](ListItem& item) {
    // The item is already selected when on_item_click runs, which the " selected" suffix records.
    log.push_back("ItemClick " + item.Key() + (item.Selected() ? " selected" : ""));
  };
  list_.on_column_click = [&](ColumnHeader& column) { log.push_back("ColumnClick " + column.key); };
  list_.AddColumn("Command", "Command");
  form_->Show();
  list_.OperatorClickItem(second);
  // Columns are numbered from 1, so this clicks the "Command" column.
  list_.OperatorClickColumn(1);
  EXPECT_EQ(log, (std::vector<std::string>{"ItemClick _2 selected", "ColumnClick Command"}));
}

TEST_F(ListViewTest, EnsureVisibleScrollsTheListAndColumnsTakeTheirWidth) {
  list_.SetView(list_view_style::kReport);
  list_.AddColumn("Command", "Command");
  // 100 pixels become width 1500, that is 15 width units per pixel.
  list_.SetColumnWidthPixels(1, 100);
  EXPECT_EQ(list_.Column(1).width, 1500);
  // Sizing to the header gives more than 2500, the checked lower bound.
  list_.SetColumnWidthPixels(1, ListView::kAutoSizeUseHeader);
  EXPECT_GT(list_.Column(1).width, 2500);
  for (int i = 0; i < 100; ++i) list_.Add(0, "_" + std::to_string(i), "x");
  // After EnsureVisible, item 80 lies between TopIndex and TopIndex + VisibleRows - 1.
  list_.Item(80).EnsureVisible();
  EXPECT_LE(list_.TopIndex(), 80);
  EXPECT_GT(list_.TopIndex() + list_.VisibleRows(), 80);
  // Scrolling back up puts item 3 exactly at the top.
  list_.Item(3).EnsureVisible();
  EXPECT_EQ(list_.TopIndex(), 3);
}

}  // namespace
}  // namespace kenvar::ui
