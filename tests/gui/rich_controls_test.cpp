// Toolbars, tab strips, combo boxes and list views through the presenter.
#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "gui_fixture.h"
#include "support/generated_rows.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/image_list.h"
#include "ui/controls/list_view.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/toolbar.h"

namespace kenvar::gui {
namespace {

class Editor : public ui::Form {
 public:
  Editor()
      : ui::Form("frmEditor"),
        images(Add<ui::ImageList>("imlMotion")),
        bar(Add<ui::Toolbar>("tlbMotionEdit")),
        tabs(Add<ui::TabStrip>("tabPages")),
        combo(Add<ui::ComboBox>("cboFeatureType")),
        list(Add<ui::ListView>("lvwCommands")) {
    Move(0, 0, 7200, 6000);
    for (const char* key : {"Start", "Pause", "Stop"}) images.Add(key, nullptr);
    bar.SetImages(&images);
    bar.Move(0, 0, 6000, 420);
    for (const char* key : {"Start", "Pause", "Stop"}) {
      bar.AddButton(key, "", key);
      bar.SetButtonToolTip(key, std::string(key) + " the run");
    }
    bar.SetButtonEnabled("Pause", false);
    bar.on_button_click = [this](ui::ToolbarButton& button) { clicked.push_back(button.key); };
    tabs.Move(120, 600, 4000, 1200);
    tabs.AddTab("nominal", "Nominal");
    tabs.AddTab("graph", "Graph");
    combo.Move(120, 2000, 2000, 315);
    combo.SetStyle(ui::combo_style::kDropDownList);
    for (const char* type : {"Plane", "Circle", "Sphere"}) combo.AddItem(type);
    list.Move(120, 2500, 5000, 2000);
    list.SetView(ui::list_view_style::kReport);
    list.AddColumn("cmd", "Command", 3000);
    list.AddColumn("key", "Key", 1500);
    list.Add(0, "k1", "MA 1,2,3").SetSubItem(1, "11");
    list.Add(0, "k2", "PT 4,5,6").SetSubItem(1, "75");
  }

  ui::ImageList& images;
  ui::Toolbar& bar;
  ui::TabStrip& tabs;
  ui::ComboBox& combo;
  ui::ListView& list;
  std::vector<std::string> clicked;
};

class RichControlsTest : public ShownFormTest<Editor> {
 protected:
  // The text the list tree shows in a cell (0-based).
  QString Cell(int row, int column) const {
    const QAbstractItemModel* rows = Widget<QTreeView>(form_->list)->model();
    return rows->index(row, column).data().toString();
  }
};

using ListViewModelTest = RichControlsTest;

TEST_F(RichControlsTest, ToolbarButtonsHaveIconsTipsAndClicks) {
  auto actions = Widget<QToolBar>(form_->bar)->actions();
  ASSERT_EQ(actions.size(), 3);
  for (QAction* action : actions) EXPECT_FALSE(action->icon().isNull());
  EXPECT_EQ(actions[0]->toolTip(), "Start the run");
  EXPECT_FALSE(actions[1]->isEnabled());
  actions[0]->trigger();
  EXPECT_EQ(form_->clicked, std::vector<std::string>{"Start"});
  form_->bar.SetButtonEnabled("Pause", true);
  EXPECT_TRUE(Widget<QToolBar>(form_->bar)->actions()[1]->isEnabled());
}

TEST_F(RichControlsTest, TabClicksAskTheModel) {
  auto* bar = window_->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  int cancel = 1;
  form_->tabs.on_before_click = [&](int& c) { c = cancel; };
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(form_->tabs.SelectedIndex(), 1);
  EXPECT_EQ(bar->currentIndex(), 0);  // BeforeClick refused
  cancel = 0;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(form_->tabs.SelectedIndex(), 2);
  EXPECT_EQ(bar->currentIndex(), 1);
}

TEST_F(RichControlsTest, ComboChoiceAndListViewRows) {
  int clicks = 0;
  form_->combo.on_click = [&] { ++clicks; };
  auto* combo = Widget<QComboBox>(form_->combo);
  ASSERT_EQ(combo->count(), 3);
  emit combo->activated(2);
  EXPECT_EQ(form_->combo.Text(), "Sphere");
  EXPECT_EQ(clicks, 1);
  auto* tree = Widget<QTreeView>(form_->list);
  ASSERT_EQ(tree->model()->rowCount(), 2);
  EXPECT_EQ(Cell(1, 1), "75");
  const QRect row = tree->visualRect(tree->model()->index(1, 0));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row.center());
  ASSERT_NE(form_->list.SelectedItem(), nullptr);
  EXPECT_EQ(form_->list.SelectedItem()->Key(), "k2");
  EXPECT_TRUE(tree->selectionModel()->isRowSelected(1));
  form_->list.Remove("k1");
  EXPECT_EQ(tree->model()->rowCount(), 1);
  EXPECT_EQ(Cell(0, 0), "PT 4,5,6");
}

// The tree reads the list's rows through an item model as it paints them:
// what it shows follows every kind of change to the rows, and a long list
// makes no Qt object per row.
TEST_F(ListViewModelTest, TheTreeShowsTheListsRowsAsTheyAre) {
  auto& list = form_->list;
  auto* tree = Widget<QTreeView>(list);
  list.AddRows(100'000, [](int i) { return ui::ListRow{"PT " + std::to_string(i), {"75"}}; });
  ASSERT_EQ(tree->model()->rowCount(), 100'002);
  EXPECT_EQ(tree->model()->columnCount(), 2);
  EXPECT_EQ(tree->model()->headerData(1, Qt::Horizontal).toString(), "Key");
  EXPECT_EQ(Cell(100'001, 0), "PT 99999");
  EXPECT_TRUE(tree->findChildren<QObject*>().size() < 100) << "objects per row";
  struct Change {
    const char* what;
    std::function<void(ui::ListView&)> change;
    int rows;
    int row;
    QString text;
  };
  const std::vector<Change> changes = {
      {"a row's text", [](ui::ListView& l) { l.Item(3).SetText("MA 0,0,0"); }, 100'002, 2,
       "MA 0,0,0"},
      {"sorted descending",
       [](ui::ListView& l) {
         l.SetSortOrder(1);
         l.SetSorted(true);
       },
       100'002, 0, "PT 99999"},
      {"a row removed", [](ui::ListView& l) { l.Remove(1); }, 100'001, 0, "PT 99998"},
      {"a row inserted",
       [](ui::ListView& l) {
         l.SetSorted(false);
         l.Add(1, "first", "MA 9,9,9");
       },
       100'002, 0, "MA 9,9,9"},
      {"cleared", [](ui::ListView& l) { l.Clear(); }, 0, -1, ""},
  };
  for (const Change& c : changes) {
    c.change(list);
    EXPECT_EQ(tree->model()->rowCount(), c.rows) << c.what;
    if (c.row >= 0) {
      EXPECT_EQ(Cell(c.row, 0), c.text) << c.what;
    }
  }
  EXPECT_EQ(tree->columnWidth(0), PixelsX(3000)) << "column widths survive the changes";
}

// Rows of a source are painted from the source: the tree shows their texts
// and colours, and no item is made of a row until the operator clicks it.
TEST_F(ListViewModelTest, TheTreePaintsASourcesRowsWithoutMakingTheirItems) {
  auto& list = form_->list;
  auto* tree = Widget<QTreeView>(list);
  const auto rows = std::make_shared<testing::GeneratedRows>(400'000, [](int i) {
    return ui::ListRow{"PT " + std::to_string(i),
                       {std::to_string(i % 10)},
                       i % 2 == 0 ? ui::colors::kRed : ui::colors::kWindowText};
  });
  list.AddRows(rows);
  ASSERT_EQ(tree->model()->rowCount(), 400'002);
  tree->repaint();
  EXPECT_EQ(Cell(2, 0), "PT 0");
  EXPECT_EQ(Cell(400'001, 1), "9");
  const QAbstractItemModel* model = tree->model();
  EXPECT_EQ(model->index(2, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
  EXPECT_FALSE(model->index(3, 0).data(Qt::ForegroundRole).isValid());
  EXPECT_FALSE(model->index(3, 0).data(Qt::DecorationRole).isValid());
  EXPECT_EQ(rows->ItemsMade(), 0);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                    tree->visualRect(model->index(3, 0)).center());
  ASSERT_NE(list.SelectedItem(), nullptr);
  EXPECT_EQ(list.SelectedItem()->Text(), "PT 1");
  EXPECT_EQ(rows->ItemsMade(), 1);
  EXPECT_TRUE(tree->selectionModel()->isRowSelected(3));
}

// A change to a row in view has the tree draw its rows in view again.
TEST_F(ListViewModelTest, AChangedRowInViewIsDrawnAgain) {
  const QAbstractItemModel* rows = Widget<QTreeView>(form_->list)->model();
  QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
  form_->list.Item(2).SetSubItem(1, "99");
  ASSERT_EQ(changed.count(), 1);
  const auto first = changed[0][0].value<QModelIndex>();
  const auto last = changed[0][1].value<QModelIndex>();
  EXPECT_LE(first.row(), 1);
  EXPECT_GE(last.row(), 1);
  EXPECT_EQ(last.column(), 1);
}

TEST_F(ListViewModelTest, RowColoursAndIconsComeFromTheItems) {
  auto& list = form_->list;
  list.SetSmallIcons(&form_->images);
  list.Item(1).SetSmallIcon("Start");
  list.Item(2).SetGhosted(true);
  const QAbstractItemModel* rows = Widget<QTreeView>(list)->model();
  const auto colour = [rows](int row, int column) {
    return rows->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color();
  };
  EXPECT_FALSE(rows->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_FALSE(rows->index(1, 0).data(Qt::DecorationRole).isValid());
  EXPECT_EQ(colour(1, 0), QColor(Qt::gray));
  EXPECT_FALSE(rows->index(0, 0).data(Qt::ForegroundRole).isValid()) << "the palette's text";
  // A row in red (out of tolerance in a report) is red in every column.
  list.Item(1).SetForeColor(ui::colors::kRed);
  EXPECT_EQ(colour(0, 0), QColor(Qt::red));
  EXPECT_EQ(colour(0, 1), QColor(Qt::red));
}

// Once its form unloads, the tree (which Qt deletes later) reads nothing
// more from the list.
TEST_F(ListViewModelTest, AnUnloadedFormsTreeShowsNothing) {
  QPointer<QTreeView> tree = Widget<QTreeView>(form_->list);
  form_->Unload();
  ASSERT_FALSE(tree.isNull());
  EXPECT_EQ(tree->model()->rowCount(), 0);
  EXPECT_FALSE(form_->IsLoaded()) << "reading the rows loaded the form again";
}

// The row the model brings into view (the motion editor's current command
// during Play) is in view on the desktop too: the model's rows per page are
// the list widget's, a change to any row keeps the page, and the operator's
// own scrolling moves the model's page.
TEST_F(RichControlsTest, TheRowTheModelBringsIntoViewIsInView) {
  auto& list = form_->list;
  list.AddRows(200, [](int i) { return ui::ListRow{"MA " + std::to_string(i), {"11"}}; });
  auto* tree = Widget<QTreeView>(list);
  const int rows_shown = tree->viewport()->height() / tree->sizeHintForRow(0);
  EXPECT_LE(list.VisibleRows(), rows_shown);
  // Never more than it shows; fewer when rows without icons are lower than
  // the icon rows measured, or no horizontal scroll bar takes its room.
  EXPECT_GE(list.VisibleRows(), rows_shown / 2);
  const auto in_view = [&](int index) {
    const QRect row = tree->visualRect(tree->model()->index(index - 1, 0));
    return tree->viewport()->rect().contains(row);
  };
  for (const int index : {60, 202, 1, 150}) {
    list.Item(index).EnsureVisible();
    list.Item(index).SetSubItem(1, "current");  // rows are made again
    EXPECT_TRUE(in_view(index)) << index;
  }
  tree->verticalScrollBar()->setValue(20);
  EXPECT_EQ(list.TopIndex(), tree->indexAt(QPoint(0, 0)).row() + 1);
  list.Item(25).EnsureVisible();
  list.Item(25).SetSubItem(1, "current");
  EXPECT_TRUE(in_view(25));
}

}  // namespace
}  // namespace kenvar::gui
