// The motion editor page: keys with and without the underscore, insertion by
// key, delete and undelete, the current item and the toolbar it sets, the
// item-click lock, and calls naming keys the list does not hold.
#include <gtest/gtest.h>

#include "toolbar_picture.h"
#include "ui/controls/image_list.h"
#include "ui/controls/list_view.h"
#include "ui/controls/toolbar.h"
#include "wizard/toolbar_rules.h"
#include "wizard_test_support.h"

namespace kenvar::wizard::testing {
namespace {

// Starts the wizard with four editor commands keyed 1, 2, 3 and 7, then shows page 5, the motion
// editor.
class MotionEditorTest : public WizardTest {
 protected:
  void SetUp() override {
    Start();
    // Each pair is a key and its command text.
    agent_->editor_items_ = {{"1", "AM X1"}, {"2", "AM X2"}, {"3", "AM X3"}, {"7", "AM X7"}};
    ShowPage(5);
  }
  ui::ListView& List() { return Control<ui::ListView>("lvwCommands"); }
  ui::Toolbar& Tools() { return Control<ui::Toolbar>("tlbMotionEdit"); }
  // Lists the item keys in list order, each followed by a space; the list is indexed from 1.
  std::string Keys() {
    std::string out;
    for (int i = 1; i <= List().Count(); ++i) out += List().Item(i).Key() + " ";
    return out;
  }
  // The toolbar as a picture (toolbar_picture.h).
  std::string Buttons() {
    // Builds one state per key in kToolbarKeys order and turns them into the string picture the
    // tests compare, such as "..ST..CI..".
    std::vector<ButtonState> states;
    for (const std::string_view key : kToolbarKeys) {
      states.push_back({key, Tools().Button(std::string(key)).enabled});
    }
    return ToolbarPicture(states);
  }
  std::string Icons() {
    std::string out;
    // Takes the first letter of each item's small icon: B for Blank, D for Deleted, and C for the
    // current item's icon.
    for (int i = 1; i <= List().Count(); ++i) out += List().Item(i).SmallIcon().substr(0, 1);
    return out;
  }
};

TEST_F(MotionEditorTest, ThePageLoadsTheListWithUnderscoredKeysAndTheToolbarPictures) {
  // Each list key is the command key with an underscore in front, followed by a last _END item
  // tagged END. Every item starts with the Blank icon.
  EXPECT_EQ("_1 _2 _3 _7 _END ", Keys());
  EXPECT_EQ("END", List().Item(5).Tag());
  EXPECT_EQ("BBBBB", Icons());
  ASSERT_NE(Tools().Images(), nullptr);
  // Each button's image key is its own key, and the image list holds an image under every key.
  for (const std::string_view key : kToolbarKeys) {
    EXPECT_EQ(key, Tools().Button(std::string(key)).image);
    EXPECT_TRUE(Tools().Images()->Contains(std::string(key))) << key;
  }
  EXPECT_EQ("Record Using RCU", Tools().Button("Record").tool_tip_text);
  // Page 5 sets help context 27018 and gives the command list focus.
  EXPECT_EQ(27018, form_->HelpContextID());
  EXPECT_EQ(&List(), form_->ActiveControl());
}

TEST_F(MotionEditorTest, ItemsGoBeforeTheirInsertKeyOrAtTheEnd) {
  // An explicit insert key puts the item before that key, and an empty one appends it after _END.
  // Without a fourth argument MEAddItem uses the page's insert key set by SetMEInsertKey, so 10
  // goes before 2: _1 _10 _2 _3 _8 _7 _END _9. The insert key stays set and reads back without its
  // underscore.
  form_->MEAddItem("8", "AM X8", "", std::string("7"));
  form_->MEAddItem("9", "AM X9", "", std::string());
  form_->SetMEInsertKey("2");
  // The DELETED tag gives the new item the Deleted icon.
  form_->MEAddItem("10", "AM X10", "DELETED");
  EXPECT_EQ("_1 _10 _2 _3 _8 _7 _END _9 ", Keys());
  EXPECT_EQ("DELETED", List().Item("_10").Tag());
  EXPECT_EQ("Deleted", List().Item("_10").SmallIcon());
  EXPECT_EQ("2", form_->MEInsertKey());
}

TEST_F(MotionEditorTest, CallsNamingAKeyNotInTheListDoNothing) {
  // Keys that are not in the list leave the current key, the toolbar and the list unchanged.
  form_->MESetCurrent("2");
  const std::string buttons = Buttons();
  form_->MESetCurrent("99");
  form_->MEDeleteItem("99", true);
  EXPECT_EQ("2", form_->MECurrentKey());
  EXPECT_EQ(buttons, Buttons());
  EXPECT_EQ("_1 _2 _3 _7 _END ", Keys());
}

// The store keeps every command it was given: one whose insert key names no
// item is shown at the end rather than dropped.
TEST_F(MotionEditorTest, AnItemWhoseInsertKeyNamesNoItemIsAppended) {
  // Neither 99 nor 98 names an item, so both items are appended after _END in the order they were
  // added.
  form_->MEAddItem("5", "AM X5", "", std::string("99"));
  form_->SetMEInsertKey("98");
  form_->MEAddItem("6", "AM X6", "DELETED");
  EXPECT_EQ("_1 _2 _3 _7 _END _5 _6 ", Keys());
  EXPECT_EQ("AM X5", List().Item("_5").Text());
  EXPECT_EQ("Deleted", List().Item("_6").SmallIcon());
}

TEST_F(MotionEditorTest, DeleteAndUndeleteRestoreTheItem) {
  // Deleting the clicked item tags it DELETED, gives it the Deleted icon and clears the selection.
  // Undeleting clears the tag and restores the Blank icon without ghosting the item.
  List().OperatorClickItem(List().Item("_3"));
  form_->MEDeleteItem("3", true);
  EXPECT_EQ("DELETED", List().Item("_3").Tag());
  EXPECT_EQ("Deleted", List().Item("_3").SmallIcon());
  EXPECT_EQ(nullptr, List().SelectedItem());
  form_->MEDeleteItem("3", false);
  EXPECT_EQ("", List().Item("_3").Tag());
  EXPECT_EQ("Blank", List().Item("_3").SmallIcon());
  EXPECT_FALSE(List().Item("_3").Ghosted());
}

TEST_F(MotionEditorTest, KeysReadBackWithoutTheUnderscore) {
  // Before any key is set, every key reads empty. Setting the current key to empty makes END
  // current, which MEEnd reports.
  EXPECT_EQ("", form_->MEInsertKey());
  EXPECT_EQ("", form_->MESolveKey());
  EXPECT_EQ("", form_->MESelectedKey());
  form_->SetMECurrentKey("");
  EXPECT_EQ("END", form_->MECurrentKey());
  EXPECT_TRUE(form_->MEEnd());
  form_->SetMESolveKey("3");
  EXPECT_EQ("3", form_->MESolveKey());
  form_->MESetCurrent("2");
  EXPECT_FALSE(form_->MEEnd());
  // With nothing selected MESelectedKey falls back to the current key; after a click it returns
  // the clicked item's key without the underscore.
  EXPECT_EQ("2", form_->MESelectedKey());  // nothing selected: the current key
  List().OperatorClickItem(List().Item("_7"));
  EXPECT_EQ("7", form_->MESelectedKey());
  // Showing the page again clears the editor's keys.
  ShowPage(5);
  EXPECT_EQ("", form_->MESolveKey());
  EXPECT_EQ("", form_->MECurrentKey());
}

TEST_F(MotionEditorTest, OneItemAtATimeShowsAsCurrent) {
  // Only one item carries the current icon at a time: making 3 current clears it from 1, and an
  // empty key moves it to _END. MEClearList empties both the list and the current key.
  form_->MESetCurrent("1");
  form_->MESetCurrent("3");
  EXPECT_EQ("BBCBB", Icons());
  form_->MESetCurrent("");
  EXPECT_EQ("BBBBC", Icons());
  EXPECT_TRUE(form_->MEEnd());
  form_->MEClearList();
  EXPECT_EQ(0, List().Count());
  EXPECT_EQ("", form_->MECurrentKey());
}

TEST_F(MotionEditorTest, TheToolbarFollowsEachEditorCommand) {
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* buttons;
  };
  // The steps run in order on shared state, so each picture depends on the presses before it.
  // After Start, reaching command 2 keeps the running picture. After Step, reaching command 3
  // enables more buttons than the first command did.
  const Step steps[] = {
      {"current at the first command", [&] { form_->MESetCurrent("1"); }, "..ST..CI.."},
      {"Start pressed", [&] { Tools().OperatorClickButton("Start"); }, "....PX...."},
      {"the run reaches command 2", [&] { form_->MESetCurrent("2"); }, "....PX...."},
      {"Pause pressed", [&] { Tools().OperatorClickButton("Pause"); }, ".....X...."},
      {"Step pressed", [&] { form_->MEButtonClick("Step"); }, ".....X...."},
      {"the step reaches command 3", [&] { form_->MESetCurrent("3"); }, "RBST..CI.."},
      {"Insert pressed", [&] { form_->MEButtonClick("Insert"); }, "RBST..CI.."},
      {"Restart pressed", [&] { form_->MEButtonClick("Restart"); }, "..ST..C..."},
      {"the end reached", [&] { form_->MESetCurrent("END"); }, "RB....CI.."},
      {"Record pressed", [&] { form_->MEButtonClick("Record"); }, ".....X...."},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(step.buttons, Buttons()) << step.what;
  }
  // Toolbar clicks and MEButtonClick both reach the agent in order, while MESetCurrent adds
  // nothing to editor_commands_.
  EXPECT_EQ((std::vector<std::string>{"Start", "Pause", "Step", "Insert", "Restart", "Record"}),
            agent_->editor_commands_);
}

TEST_F(MotionEditorTest, WhileRecordingTheAgentOwnsTheToolbar) {
  // While RCU is active after Record, moving the current item changes its icon but the toolbar
  // keeps the recording picture. Showing the page again turns RCU off.
  form_->MESetCurrent("1");
  form_->MEButtonClick("Record");
  form_->SetRCUActive(true);
  form_->MESetCurrent("2");
  EXPECT_EQ(".....X....", Buttons());
  EXPECT_EQ("BCBBB", Icons());
  ShowPage(5);
  EXPECT_FALSE(form_->RCUActive());
}

TEST_F(MotionEditorTest, BlankKeysAreIgnoredByTheToolbar) {
  form_->MESetCurrent("1");
  // A key made only of blanks changes no button and sends the agent no command.
  form_->MEButtonClick("   ");
  EXPECT_EQ("..ST..CI..", Buttons());
  EXPECT_TRUE(agent_->editor_commands_.empty());
}

TEST_F(MotionEditorTest, ClickingAnItemEnablesDeleteOrUndeleteByItsTag) {
  // With 7 deleted, clicking an ordinary item enables only Delete, clicking a deleted item enables
  // only Undelete, and clicking _END enables neither.
  form_->MESetCurrent("2");
  form_->MEDeleteItem("7", true);
  struct Click {
    const char* key;
    bool del, undel;
  };
  for (const Click& click :
       {Click{"_3", true, false}, Click{"_7", false, true}, Click{"_END", false, false}}) {
    List().OperatorClickItem(List().Item(click.key));
    EXPECT_EQ(click.del, Tools().Button("Delete").enabled) << click.key;
    EXPECT_EQ(click.undel, Tools().Button("Undelete").enabled) << click.key;
  }
}

TEST_F(MotionEditorTest, AClickAboveTheCurrentItemLocksTheItemClicks) {
  // Clicking item 1, above current item 3, sets the item-click lock, so Delete stays off even for
  // a later click on 7. Showing the page again lifts the lock.
  form_->MESetCurrent("3");
  List().OperatorClickItem(List().Item("_1"));
  EXPECT_TRUE(form_->Editor().ItemClickLock());
  EXPECT_FALSE(Tools().Button("Delete").enabled);
  List().OperatorClickItem(List().Item("_7"));
  EXPECT_FALSE(Tools().Button("Delete").enabled);
  ShowPage(5);  // showing the page again lifts the lock
  form_->MESetCurrent("1");
  List().OperatorClickItem(List().Item("_7"));
  EXPECT_TRUE(Tools().Button("Delete").enabled);
}

}  // namespace
}  // namespace kenvar::wizard::testing
