// FormDCC on the simulated host: what the operator's entries insert, the
// remembered absolute and incremental texts, Wait Move and the rotary table,
// and the state read from the machine each time the dialog activates.
#include "dialogs/form_dcc.h"

#include "dialog_fixture.h"
#include "ui/controls/text_box.h"

namespace kenvar::dialogs::testing {
namespace {

// The answers given to the question the dialog asks. In the rotary test, No keeps Wait Move
// checked and Yes lets it clear.
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

// An element of the optType option array. The tests use 0 for touch (SU), 1 for drive (AM/WM) and
// 2 for drive with touch (VT).
ui::ControlRef Type(int index) {
  return {kDcc, "optType", index};
}

class FormDccTest : public DialogTest {};

// Insert stays disabled until a type is chosen, even with a Z typed. The Z typed for the touch
// stays in its box after the insert, so the drive command that follows carries it: "AM
// X120.5,Z-2.5".
TEST_F(FormDccTest, InsertWaitsForATypeAndSeveralCommandsGoInARow) {
  op_.Add(Expect("cmdInsert", "Enabled", "False")).When(ui::FormShown(kDcc));
  op_.Add(TypeInto("txtZ", "-2.5"));
  op_.Add(Expect("cmdInsert", "Enabled", "False"));
  op_.Add(forms_.Click(Type(0)));
  op_.Add(Expect("txtZ", "Text", "-2.5000"));  // reformatted on leaving the box
  op_.Add(Click("cmdInsert"));
  op_.Add(forms_.Click(Type(1)));
  op_.Add(TypeInto("txtX", "120.5"));
  op_.Add(Click("cmdInsert"));
  op_.Add(CloseDialog());
  ExpectFinished(RunDialog());
  EXPECT_EQ((std::vector<InsertedRecord>{{kInsertKey, "SU INTERNAL,Z-2.5", host::kRecordTypePoint},
                                         {kInsertKey, "AM X120.5,Z-2.5", host::kRecordTypeMove}}),
            scan_agent_->inserted_);
}

// Each axis keeps one absolute and one incremental text, and checking or unchecking the box swaps
// which one is shown. The absolute text is 10 and the incremental 5. The insert uses the one
// shown, giving "XI5".
TEST_F(FormDccTest, IncrementalSwapsBetweenTheTwoRememberedTexts) {
  op_.Add(forms_.Click(Type(0))).When(ui::FormShown(kDcc));
  op_.Add(TypeInto("txtX", "10"));
  op_.Add(Click("chkIncrX"));
  op_.Add(Expect("txtX", "Text", ""));  // nothing typed for incremental yet
  op_.Add(TypeInto("txtX", "5"));
  op_.Add(Click("chkIncrX"));
  op_.Add(Expect("txtX", "Text", "10.0000"));
  op_.Add(Click("chkIncrX"));
  op_.Add(Expect("txtX", "Text", "5.0000"));
  op_.Add(Click("cmdInsert"));
  op_.Add(CloseDialog());
  ExpectFinished(RunDialog());
  ASSERT_EQ(1u, scan_agent_->inserted_.size());
  EXPECT_EQ("SU INTERNAL,XI5", scan_agent_->inserted_[0].text);
}

// With a rotary table, unchecking Wait Move while W holds 5 asks question 113090. No keeps the box
// checked, so the insert gives "WM W5". Yes clears W and unchecks the box. After "-5" is typed,
// the click leaves Wait Move off without a question, so "AM W-5" follows.
TEST_F(FormDccTest, TheRotaryTableMovesOnlyWithWaitMove) {
  StartHost(/*rotary_table=*/true);
  op_.Add(forms_.Click(Type(1))).When(ui::FormShown(kDcc));
  op_.Add(TypeInto("txtW", "5"));
  op_.Add(Expect("chkWaitMove", "Value", "1"));
  op_.Add(Click("chkWaitMove"));
  op_.Add(forms_.AnswerMessage(kAnswerNo)).When(ui::MessageShown(113090));
  op_.Add(Expect("chkWaitMove", "Value", "1"));
  op_.Add(Click("cmdInsert"));
  op_.Add(Click("chkWaitMove"));
  op_.Add(forms_.AnswerMessage(kAnswerYes)).When(ui::MessageShown(113090));
  op_.Add(Expect("txtW", "Text", ""));
  op_.Add(Expect("chkWaitMove", "Value", "0"));
  // A negative W asks nothing: Insert is reachable straight after.
  op_.Add(TypeInto("txtW", "-5"));
  op_.Add(Click("chkWaitMove"));
  op_.Add(Click("cmdInsert"));
  op_.Add(CloseDialog());
  ExpectFinished(RunDialog());
  EXPECT_EQ((std::vector<InsertedRecord>{{kInsertKey, "WM W5", host::kRecordTypeMove},
                                         {kInsertKey, "AM W-5", host::kRecordTypeMove}}),
            scan_agent_->inserted_);
}

TEST_F(FormDccTest, TypesEnableTheirBoxes) {
  StartHost(/*rotary_table=*/false);
  op_.Add(forms_.Click(Type(1))).When(ui::FormShown(kDcc));
  op_.Add(Expect("txtW", "Enabled", "False"));  // no rotary table
  op_.Add(Expect("chkIncrW", "Enabled", "False"));
  op_.Add(Expect("chkWaitMove", "Enabled", "True"));
  op_.Add(Expect("txtI", "Enabled", "False"));
  op_.Add(forms_.Click(Type(2)));
  op_.Add(Expect("chkWaitMove", "Enabled", "False"));
  op_.Add(Expect("chkIncrX", "Enabled", "False"));
  op_.Add(Expect("txtI", "Text", "0.000000"));
  op_.Add(TypeInto("txtX", "10"));
  op_.Add(TypeInto("txtY", "20"));
  op_.Add(TypeInto("txtZ", "5"));
  op_.Add(Expect("cmdInsert", "Enabled", "False"));  // I, J, K all zero
  op_.Add(TypeInto("txtK", "1"));
  op_.Add(Click("cmdInsert"));
  op_.Add(forms_.Click(Type(0)));
  op_.Add(Expect("txtK", "Text", ""));
  op_.Add(Expect("chkIncrX", "Enabled", "True"));
  op_.Add(CloseDialog());
  ExpectFinished(RunDialog());
  EXPECT_EQ(
      (std::vector<InsertedRecord>{{kInsertKey, "VT 10,20,5,0,0,1,NV", host::kRecordTypePoint}}),
      scan_agent_->inserted_);
}

// Leaving the box does not reformat a lone "-", and Insert stays disabled. "-3" enables Insert,
// but the dialog is closed without inserting, so nothing is recorded.
TEST_F(FormDccTest, ALoneMinusNeverReachesACommand) {
  op_.Add(forms_.Click(Type(1))).When(ui::FormShown(kDcc));
  op_.Add(TypeInto("txtX", "-"));
  op_.Add(Click("chkIncrY"));  // leaves the box
  op_.Add(Expect("txtX", "Text", "-"));
  op_.Add(Expect("cmdInsert", "Enabled", "False"));
  op_.Add(TypeInto("txtX", "-3"));
  op_.Add(Expect("cmdInsert", "Enabled", "True"));
  op_.Add(CloseDialog());
  ExpectFinished(RunDialog());
  EXPECT_TRUE(scan_agent_->inserted_.empty());
}

// A stored tip gives the select-tip dialog something to show. The machine then changes while
// FormDCC is open, and the new state is expected only after FormDCC activates again when the tip
// dialog is cancelled: Query MP disabled (off line) and W enabled (rotary table).
TEST_F(FormDccTest, MachineStateIsReadEachTimeTheDialogActivates) {
  ASSERT_TRUE(Store().SetValue(std::string(sim::kProbesKey) + "\\T1", "Description", "Ruby").ok);
  StartHost(/*rotary_table=*/false);
  op_.Add(forms_.Click(Type(1))).When(ui::FormShown(kDcc));
  op_.Add(Expect("cmdQueryMP", "Enabled", "True"));
  op_.Add(Expect("txtW", "Enabled", "False"));
  op_.Add(ui::Do("the station goes off line and gets a rotary table", [this] {
    auto& settings = host_->Core().machine.Settings();
    settings.rcu_on_line = false;
    settings.rotary_table = true;
    // Pushes the changed settings into the machine's registers before the dialog is activated
    // again.
    host_->Core().SyncMachineRegisters();
  }));
  // The dialog activates again when the select-tip dialog over it closes.
  op_.Add(Click("cmdSelectTip"));
  op_.Add(forms_.Click({kTip, "cmdCancel"})).When(ui::FormShown(kTip));
  op_.Add(Expect("cmdQueryMP", "Enabled", "False"));
  op_.Add(Expect("txtW", "Enabled", "True"));
  op_.Add(CloseDialog());
  ExpectFinished(RunDialog());
}

}  // namespace
}  // namespace kenvar::dialogs::testing
