// Toolbars, tab strips, combo boxes and list views through the presenter.
#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "gui_fixture.h"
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

using RichControlsTest = ShownFormTest<Editor>;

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
  auto* tree = Widget<QTreeWidget>(form_->list);
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(1)->text(1), "75");
  const QRect row = tree->visualItemRect(tree->topLevelItem(1));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row.center());
  ASSERT_NE(form_->list.SelectedItem(), nullptr);
  EXPECT_EQ(form_->list.SelectedItem()->Key(), "k2");
  EXPECT_TRUE(tree->topLevelItem(1)->isSelected());
  form_->list.Remove("k1");
  EXPECT_EQ(tree->topLevelItemCount(), 1);
}

// The row the model brings into view (the motion editor's current command
// during Play) is in view on the desktop too: the model's rows per page are
// the list widget's, a change to any row keeps the page, and the operator's
// own scrolling moves the model's page.
TEST_F(RichControlsTest, TheRowTheModelBringsIntoViewIsInView) {
  auto& list = form_->list;
  list.AddRows(200, [](int i) { return ui::ListRow{"MA " + std::to_string(i), {"11"}}; });
  auto* tree = Widget<QTreeWidget>(list);
  const int rows_shown = tree->viewport()->height() / tree->sizeHintForRow(0);
  EXPECT_LE(list.VisibleRows(), rows_shown);
  // Never more than it shows; fewer when rows without icons are lower than
  // the icon rows measured, or no horizontal scroll bar takes its room.
  EXPECT_GE(list.VisibleRows(), rows_shown / 2);
  const auto in_view = [&](int index) {
    const QRect row = tree->visualItemRect(tree->topLevelItem(index - 1));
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
