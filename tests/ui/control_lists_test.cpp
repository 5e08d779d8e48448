// Combo boxes, list boxes, scroll bars, tab strips and toolbars: selection
// rules, the events they fire and their errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"
#include "support/headless_test.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/list_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/toolbar.h"
#include "ui/form.h"
#include "ui/headless_event_loop.h"

namespace kenvar::ui {
namespace {

// Returns the Error's number if the action throws one, or 0 if it throws nothing; exceptions of
// other types pass through.
long ErrorNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& e) {
    return e.Number();
  }
  return 0;
}

class ControlListsTest : public HeadlessLoopTest {
 protected:
  std::shared_ptr<Form> form_ = std::make_shared<Form>("frmLists");
  std::vector<std::string> log_;
};

TEST_F(ControlListsTest, DropDownListTextSelectsAnItemWithoutRegardToCase) {
  auto& combo = form_->Add<ComboBox>("cboViewNo");
  // In this style the text must name one of the items.
  combo.SetStyle(combo_style::kDropDownList);
  int clicks = 0;
  combo.on_click = [&] { ++clicks; };
  combo.AddItem("Top");
  combo.AddItem("Front");
  // "FRONT" picks "Front" without regard to case, and the text takes the item's own spelling.
  combo.SetText("FRONT");
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(combo.Text(), "Front");
  // Picking the item that is already chosen, by text or by index, raises no second click.
  combo.SetText("front");  // the same item: no change
  combo.SetListIndex(1);
  EXPECT_EQ(clicks, 1);
  // Text that matches no item raises 383; index 2 in a two-item list raises 380.
  EXPECT_EQ(ErrorNumberOf([&] { combo.SetText("Side"); }), 383);
  EXPECT_EQ(ErrorNumberOf([&] { combo.SetListIndex(2); }), 380);
  // Index -1 clears the text and counts as a change, so a second click follows.
  combo.SetListIndex(-1);
  EXPECT_EQ(combo.Text(), "");
  EXPECT_EQ(clicks, 2);
}

TEST_F(ControlListsTest, DropDownComboTextFiresChangeAndListIndexShowsTheItem) {
  auto& combo = form_->Add<ComboBox>("cboIDData");
  combo.on_change = [&] { log_.push_back("Change"); };
  combo.on_click = [&] { log_.push_back("Click"); };
  combo.AddItem("PART-1");
  // Adding at index 0 puts PART-2 first; NewIndex reports where the last item went.
  combo.AddItem("PART-2", 0);
  EXPECT_EQ(combo.NewIndex(), 0);
  // Index 1 now shows PART-1, because PART-2 went in ahead of it.
  combo.SetListIndex(1);
  EXPECT_EQ(combo.Text(), "PART-1");
  // Free text that matches no item drops the index to -1; the log shows that SetListIndex raised
  // only Click and SetText only Change.
  combo.SetText("free text");
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(log_, (std::vector<std::string>{"Click", "Change"}));
}

TEST_F(ControlListsTest, OperatorChoosingAnItemFocusesAndClicks) {
  auto& list = form_->Add<ListBox>("lstTips");
  list.AddItem("T1A0B0");
  list.AddItem("T1A90B0");
  list.on_got_focus = [&] { log_.push_back("GotFocus"); };
  list.on_click = [&] { log_.push_back("Click"); };
  form_->Show();
  // The operator's choice is matched without regard to case and gives focus before the click.
  list.OperatorChoose("t1a90b0");
  EXPECT_EQ(list.Text(), "T1A90B0");
  EXPECT_EQ(log_, (std::vector<std::string>{"GotFocus", "Click"}));
  // A choice that matches no item throws.
  EXPECT_THROW(list.OperatorChoose("none"), Error);
}

TEST_F(ControlListsTest, ScrollBarChangeFiresOnlyOnChangeAndBoundsPullTheValueIn) {
  auto& bar = form_->Add<ScrollBar>("vsResults");
  int changes = 0;
  bar.on_change = [&] { ++changes; };
  bar.SetMax(3);
  // Setting the same value twice counts one change.
  bar.SetValue(3);
  bar.SetValue(3);
  EXPECT_EQ(changes, 1);
  // Lowering the maximum below the value pulls the value down to 1, which counts as a change.
  bar.SetMax(1);
  EXPECT_EQ(bar.Value(), 1);
  EXPECT_EQ(changes, 2);
  // A value above the maximum raises 380.
  EXPECT_EQ(ErrorNumberOf([&] { bar.SetValue(2); }), 380);
}

TEST_F(ControlListsTest, TabSelectionRaisesBeforeClickWhichCanCancel) {
  auto& tabs = form_->Add<TabStrip>("tabReport");
  tabs.AddTab("Format", "Report Format");
  tabs.AddTab("NomTol", "Nominals");
  bool refuse = false;
  // The handler runs while the old tab is still selected and refuses by setting cancel to a
  // nonzero value.
  tabs.on_before_click = [&](int& cancel) {
    log_.push_back("BeforeClick " + std::to_string(tabs.SelectedIndex()));
    if (refuse) cancel = 1;
  };
  tabs.on_click = [&] { log_.push_back("Click " + std::to_string(tabs.SelectedIndex())); };
  // Tabs are numbered from 1, and the first tab added is selected.
  EXPECT_EQ(tabs.SelectedIndex(), 1);
  tabs.SelectTab(2);
  // Choosing the tab already selected raises nothing; the log keeps a single pair for tab 2.
  tabs.SelectTab(2);
  refuse = true;
  // A refused selection returns false and leaves tab 2 selected.
  EXPECT_FALSE(tabs.SelectTab(1));
  // A tab inserted at 1 pushes the selected tab from 2 to 3.
  tabs.AddTab("FormPlot", "Form plot", "", 1);
  EXPECT_EQ(tabs.SelectedIndex(), 3) << "the selection follows its tab";
  EXPECT_EQ(log_, (std::vector<std::string>{"BeforeClick 1", "Click 2", "BeforeClick 2"}));
  // The client area sits inside the strip: below its top and narrower than it.
  EXPECT_GT(tabs.ClientTop(), tabs.Top());
  EXPECT_LT(tabs.ClientWidth(), tabs.Width());
}

TEST_F(ControlListsTest, ToolbarButtonClickPassesTheButtonAndRefusesDisabledOnes) {
  auto& bar = form_->Add<Toolbar>("tlbMotionEdit");
  bar.AddButton("Restart");
  bar.AddButton("Start", "", "Start");
  bar.SetButtonToolTip("Start", "Start");
  bar.SetButtonEnabled("Restart", false);
  std::string clicked;
  bar.on_button_click = [&](ToolbarButton& button) { clicked = button.key; };
  form_->Show();
  // The key is matched without regard to case; the handler gets the button with the key spelled as
  // added.
  bar.OperatorClickButton("start");
  EXPECT_EQ(clicked, "Start");
  // A disabled button cannot be clicked by the operator.
  EXPECT_THROW(bar.OperatorClickButton("Restart"), Error);
  // "START" clashes with "Start" without regard to case, raising 35602.
  EXPECT_EQ(ErrorNumberOf([&] { bar.AddButton("START"); }), 35602);
  // Buttons are numbered from 1, so button 2 is "Start".
  EXPECT_EQ(bar.Button(2).tool_tip_text, "Start");
}

}  // namespace
}  // namespace kenvar::ui
