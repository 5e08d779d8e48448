// The select-tip dialog: the probe set's tips from the settings store, sorted
// by name whatever the stored order; clicks, double clicks, OK and Cancel;
// and the tip change it hands to the insert-DCC-command dialog.
#include "dialog_fixture.h"
#include "dialogs/form_select_tip.h"
#include "dialogs/probe_set.h"
#include "ui/controls/list_view.h"

namespace kenvar::dialogs::testing {
namespace {

// Each tip is stored as a subkey of this key, named after the tip.
const std::string kSetKey = sim::kProbesKey;

// A tip as written to the store; an empty date_time writes no DateTime value at all.
struct StoredTip {
  const char* name;
  const char* description;
  const char* date_time;
};

class SelectTipTest : public DialogTest {
 protected:
  // The host is started first, so the scan agent's context exists when Select opens the dialog.
  SelectTipTest() { StartHost(); }

  // Writes the tips in the order given.
  static void StoreTips(std::initializer_list<StoredTip> tips) {
    for (const StoredTip& tip : tips) {
      const std::string key = kSetKey + "\\" + tip.name;
      ASSERT_TRUE(Store().SetValue(key, "Description", tip.description).ok);
      // An empty date writes no DateTime value, which is not the same as writing one that cannot
      // be read as a date.
      if (*tip.date_time != '\0') {
        ASSERT_TRUE(Store().SetValue(key, "DateTime", tip.date_time).ok);
      }
    }
  }
  // The tips are written as T3, T1, T2 to show that the list sorts them by name. T1's "last
  // Tuesday" is no date, so its cell stays empty.
  static void StoreOutOfOrder() {
    StoreTips({{"T3", "Star probe", "2026-02-01 08:00:00"},
               {"T1", "Ruby 2 mm", "last Tuesday"},
               {"T2", "Disc", "2025-12-24"}});
  }

  // Opens the dialog as the insert-DCC-command dialog does; returns its result.
  bool Select(std::string& command) {
    bool chosen = false;
    // Runs the dialog in the headless loop while op_'s script acts on it, then checks that every
    // step acted.
    ExpectFinished(ui::HeadlessLoopTest::Run([&] {
      auto dialog = std::make_shared<FormSelectTip>();
      tip_ = dialog;
      // Returns whether a tip was chosen and, if one was, writes its "GT" command into `command`;
      // the Cancel test shows `command` left as it was.
      chosen = dialog->MeasureSelectTip(scan_agent_->Context(), command, false, false);
    }));
    return chosen;
  }

  // The rows the operator sees, one "name|description|date" each.
  static std::vector<std::string> Rows() {
    auto& list = ui::FormsOperatorTarget::FindForm(kTip)->Get<ui::ListView>("lvProbes");
    std::vector<std::string> rows;
    // List items are numbered from 1 through Count inclusive.
    for (int i = 1; i <= list.Count(); ++i) {
      const ui::ListItem& item = list.Item(i);
      rows.push_back(item.Text() + "|" + item.SubItem(1) + "|" + item.SubItem(2));
    }
    return rows;
  }
  ui::Action ExpectRows(std::vector<std::string> rows) const {
    // The rows are captured by value because the check runs later, while the dialog is shown.
    return ui::Do("check the rows", [rows] { EXPECT_EQ(rows, Rows()); });
  }
  ui::Action DoubleClickList() const {
    return ui::Do("double-click the list", [] {
      ui::FormsOperatorTarget::FindForm(kTip)->Get<ui::ListView>("lvProbes").OperatorDblClick();
    });
  }
  ui::ControlRef Tip(const char* control) const { return {kTip, control}; }

  std::shared_ptr<FormSelectTip> tip_;
};

// Dates are shown in the English format, and the unreadable one is left empty. Clicking column 2
// sorts by description: Disc, Ruby, Star.
TEST_F(SelectTipTest, TipsAreSortedByNameAndADateThatIsNoDateLeavesItsCellEmpty) {
  StoreOutOfOrder();
  op_.Add(ExpectRows({"T1|Ruby 2 mm|", "T2|Disc|12/24/2025", "T3|Star probe|2/1/2026 8:00:00 AM"}))
      .When(ui::FormShown(kTip));
  op_.Add(forms_.Expect(Tip(""), "Caption", "Select Tip: Bench CMM\\PH10M"));
  op_.Add(forms_.Expect(Tip("cmdOK"), "Enabled", "False"));
  op_.Add(forms_.Expect({kTip, "optMotion", 1}, "Value", "True"));
  op_.Add(forms_.Expect({kTip, "optMotion", 0}, "Enabled", "False"));
  op_.Add(forms_.Click({kTip, "lvProbes"}));  // clicking beside the items selects nothing
  op_.Add(ui::Do("sort by description", [] {
    ui::FormsOperatorTarget::FindForm(kTip)->Get<ui::ListView>("lvProbes").OperatorClickColumn(2);
  }));
  op_.Add(ExpectRows({"T2|Disc|12/24/2025", "T1|Ruby 2 mm|", "T3|Star probe|2/1/2026 8:00:00 AM"}));
  op_.Add(forms_.Click(Tip("cmdCancel")));
  // Filled in beforehand, to show that Cancel leaves it untouched.
  std::string command = "untouched";
  EXPECT_FALSE(Select(command));
  EXPECT_EQ("untouched", command);
  EXPECT_TRUE(tip_->Cancelled());
}

// Only the last tip chosen counts: T2, not the T3 chosen first.
TEST_F(SelectTipTest, TheCommandNamesTheLastTipClicked) {
  StoreOutOfOrder();
  op_.Add(forms_.ChooseItem(Tip("lvProbes"), {"T3"})).When(ui::FormShown(kTip));
  op_.Add(forms_.Expect(Tip("cmdOK"), "Enabled", "True"));
  op_.Add(forms_.ChooseItem(Tip("lvProbes"), {"T2"}));
  op_.Add(forms_.Click(Tip("cmdOK")));
  std::string command;
  EXPECT_TRUE(Select(command));
  EXPECT_EQ("GT T2", command);
}

// With nothing selected, a double click takes the first row in sorted order, T1, even though T3
// was stored first.
TEST_F(SelectTipTest, ADoubleClickBeforeAnyClickTakesTheFirstTipInOrder) {
  StoreOutOfOrder();
  op_.Add(DoubleClickList()).When(ui::FormShown(kTip));
  std::string command;
  EXPECT_TRUE(Select(command));
  EXPECT_EQ("GT T1", command);
}

// The key exists but has no tips: the list is empty, a double click chooses nothing, OK stays
// disabled, and closing the form returns false with the command left empty.
TEST_F(SelectTipTest, ASetWithoutTipsOffersNothingToChoose) {
  ASSERT_TRUE(Store().CreateKey(kSetKey).ok);
  op_.Add(ExpectRows({})).When(ui::FormShown(kTip));
  op_.Add(DoubleClickList());
  op_.Add(forms_.Expect(Tip("cmdOK"), "Enabled", "False"));
  op_.Add(forms_.CloseForm(kTip));
  std::string command;
  EXPECT_FALSE(Select(command));
  EXPECT_TRUE(command.empty());
}

// No probe set is stored at all: message 118078 is answered, and the dialog reports NoProbeFile
// and chooses nothing.
TEST_F(SelectTipTest, AMissingProbeSetIsSaidAndSelectsNothing) {
  op_.Add(forms_.AnswerMessage(1)).When(ui::MessageShown(118078));
  std::string command;
  EXPECT_FALSE(Select(command));
  EXPECT_TRUE(tip_->NoProbeFile());
  EXPECT_TRUE(command.empty());
}

// A second set, PH20, is stored so that an empty name could match it. ProbeSetName keeps the part
// after the last backslash, or the whole text when there is none, so "Probes\\" gives "". Reading
// with "" finds nothing, and PH10M finds its three tips and the machine's name.
TEST_F(SelectTipTest, ASetWithoutANameIsNeverTheListOfSets) {
  StoreOutOfOrder();
  ASSERT_TRUE(Store().SetValue("Probes\\PH20\\A1", "Description", "another set").ok);
  platform::RegEntry registry;
  EXPECT_EQ("", ProbeSetName("Probes\\"));
  EXPECT_EQ("PH10M", ProbeSetName("Probes\\PH10M"));
  EXPECT_EQ("PH10M", ProbeSetName("PH10M"));
  const ProbeSet unnamed = ReadProbeSet(registry, sim::kMachineKey, "", 1033);
  EXPECT_FALSE(unnamed.found);
  EXPECT_TRUE(unnamed.tips.empty());
  const ProbeSet named = ReadProbeSet(registry, sim::kMachineKey, "PH10M", 1033);
  EXPECT_TRUE(named.found);
  EXPECT_EQ(3u, named.tips.size());
  EXPECT_EQ("Bench CMM", named.machine_name);
}

// OK in the tip dialog inserts "GT T3" as a move record; the second opening is cancelled and adds
// nothing. FormActivated waits until FormDCC is active again before the next click.
TEST_F(SelectTipTest, InsideTheInsertDialogTheChosenTipIsInsertedAsAMove) {
  StoreOutOfOrder();
  op_.Add(Click("cmdSelectTip")).When(ui::FormShown(kDcc));
  op_.Add(ExpectRows({"T1|Ruby 2 mm|", "T2|Disc|12/24/2025", "T3|Star probe|2/1/2026 8:00:00 AM"}))
      .When(ui::FormShown(kTip));
  op_.Add(forms_.ChooseItem(Tip("lvProbes"), {"T3"}));
  op_.Add(forms_.Click(Tip("cmdOK")));
  // Cancelled this time: nothing more is inserted.
  op_.Add(Click("cmdSelectTip")).When(ui::FormActivated(kDcc));
  op_.Add(forms_.Click(Tip("cmdCancel"))).When(ui::FormShown(kTip));
  op_.Add(CloseDialog()).When(ui::FormActivated(kDcc));
  ExpectFinished(RunDialog());
  EXPECT_EQ((std::vector<InsertedRecord>{{kInsertKey, "GT T3", host::kRecordTypeMove}}),
            scan_agent_->inserted_);
}

TEST_F(SelectTipTest, AMachineKeyThatCannotBeOpenedInsertsNothing) {
  // A store of its own, where only the probe set is written.
  ::setenv("KENVAR_REGISTRY", (dir_ + "/probes-only.ini").c_str(), 1);
  StoreOutOfOrder();
  op_.Add(Click("cmdSelectTip")).When(ui::FormShown(kDcc));
  op_.Add(forms_.AnswerMessage(1)).When(ui::FormShown("frmMessageBox"));
  op_.Add(CloseDialog());
  ExpectFinished(RunDialog());
  EXPECT_TRUE(scan_agent_->inserted_.empty());
}

}  // namespace
}  // namespace kenvar::dialogs::testing
