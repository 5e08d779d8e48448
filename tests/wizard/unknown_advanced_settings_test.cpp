// The unknown-contour wizard's advanced settings: the switch replacing the
// scan parameters page by the tabs and back, the DCC tab queried once per
// wizard, the Scan tab's soft probe and working plane, and the axis list
// rebuilt for the probe kind when the tabs are left.
#include <gtest/gtest.h>

#include "ui/controls/label.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/tab_strip.h"
#include "unknown_wizard_test_support.h"

namespace kenvar::wizard::testing {
namespace {

class AdvancedSettings : public UnknownWizardTest {
 protected:
  void ClickTab(const char* key) {
    EXPECT_EQ("", Run([&] { Control<ui::TabStrip>("TabStrip1").OperatorClickTab(key); }));
  }
  // Adds one so the result lines up with the step numbers the agent records in history_ and with
  // kDccTabStep and kScanTabStep, which the checks below compare against it directly.
  int ShownStep() { return form_->ShownPage() + 1; }
  // Clicks field `name(index)`; in the machine's parameter dialog the
  // operator types `value` into its value box `box` and presses OK. Returns
  // the commands sent meanwhile.
  std::vector<std::string> ClickThroughDialog(const char* name, int index, int box,
                                              const char* value) {
    // The script is built before the click because the dialog opens while Click runs: the first
    // action waits for frmCemtraParameter to show, and OK follows as soon as the value is typed.
    ui::OperatorScript op;
    op.Add(forms_.SetText({"frmCemtraParameter", "txtValue", box}, value))
        .When(ui::FormShown("frmCemtraParameter"));
    op.Add(forms_.Click({"frmCemtraParameter", "cmdOK"}));
    // Only commands sent after this count are returned, so each caller sees just the commands the
    // dialog caused.
    const auto before = agent_->sent_.size();
    Click(name, index);
    // If the dialog never showed, the script stays unfinished and Describe names the step still
    // pending.
    EXPECT_TRUE(op.Finished()) << op.Describe();
    return Sent(before);
  }
  bool Visible(const char* name) { return form_->Get<ui::Control>(name).Visible(); }
};

// Switching the tabs on for the first time opens the DCC tab and sends the machine queries.
// Switching off, switching on again and changing tabs must not send them again.
TEST_F(AdvancedSettings, TheSwitchShowsTheLastTabAndTheMachineIsQueriedOnce) {
  Open();
  const auto before = agent_->sent_.size();
  Click("chkAdvanced");
  EXPECT_EQ(kDccTabStep, ShownStep()) << "the DCC tab the first time";
  // The nine queries in the order they are sent; the final check below counts the same nine since
  // `before`.
  EXPECT_EQ((std::vector<std::string>{"SD", "SW", "OD", "TD", "BO", "CL", "AL", "TU", "TV"}),
            Sent(before));
  const std::pair<const char*, const char*> shown[] = {
      {"txtDCC", "100.0000"}, {"txtMoveTol", "0.0500"}, {"txtTouchTol", "0.1000"}};
  for (const auto& [name, value] : shown) EXPECT_EQ(value, Control<ui::TextBox>(name, 0).Text());
  // Box 6 of txtDCC is the one the altitude test below edits; it shows its own value, not the
  // first box's.
  EXPECT_EQ("50.0000", Control<ui::TextBox>("txtDCC", 6).Text());
  // Speeds per second, the rotary table's in degrees; lengths in mm.
  const std::pair<int, const char*> units[] = {{2, "mm/s"}, {1, "deg/s"}, {3, "mm"},
                                               {4, "mm/s"}, {5, "mm"},    {7, "mm"}};
  // Each label index pairs with the value box of the same index in txtDCC.
  for (const auto& [label, unit] : units) {
    EXPECT_EQ(unit, Control<ui::Label>("lblUnits", label).Caption()) << label;
  }
  // The table speed's box and its units label are both disabled.
  EXPECT_FALSE(Control<ui::TextBox>("txtDCC", 1).Enabled()) << "table speed";
  EXPECT_FALSE(Control<ui::Label>("lblUnits", 1).Enabled()) << "table speed";
  // The values change on the machine only: the boxes take no keys and are
  // read-only.
  EXPECT_TRUE(Control<ui::TextBox>("txtDCC", 0).Locked());
  EXPECT_TRUE(Control<ui::TextBox>("txtMoveTol", 0).Locked());
  // Focus lands on the first DCC box when the tabs open.
  EXPECT_EQ("txtDCC", form_->ActiveControl()->Name());
  // While the tabs show, Back and Next are hidden, and the tab strip, its page label and the
  // switch are shown.
  for (const char* name : {"cmdBack", "cmdNext"}) EXPECT_FALSE(Visible(name)) << name;
  for (const char* name : {"TabStrip1", "lblAdvSetPage", "chkAdvanced"}) {
    EXPECT_TRUE(Visible(name)) << name;
  }
  EXPECT_FALSE(form_->Panel(1).Visible());
  EXPECT_TRUE(form_->Panel(4).EffectivelyVisible());

  // Changing tabs is recorded in AdvancedStep, and the switch reopens that step the next time it
  // is turned on.
  ClickTab("Scan");
  EXPECT_EQ(kScanTabStep, ShownStep());
  EXPECT_EQ(kScanTabStep, form_->AdvancedStep());
  EXPECT_FALSE(form_->Panel(4).Visible());

  // Clearing history_ here leaves only the pages visited by switching off.
  agent_->history_.clear();
  Click("chkAdvanced");
  // Switching off returns to step 2 and records 1 then 2 in history_, so Back from there leads to
  // page 1 and not to a tab.
  EXPECT_EQ(2, ShownStep());
  EXPECT_EQ((std::vector<int>{1, 2}), agent_->history_) << "Back leads to page 1";
  for (const char* name : {"cmdBack", "cmdNext", "chkAdvanced"}) {
    EXPECT_TRUE(Visible(name)) << name;
  }
  for (const char* name : {"TabStrip1", "lblAdvSetPage"}) EXPECT_FALSE(Visible(name)) << name;

  // Turning the switch on a second time reopens the Scan tab and sends no queries.
  Click("chkAdvanced");
  EXPECT_EQ(kScanTabStep, ShownStep()) << "the tab used last";
  ClickTab("DCC");
  EXPECT_EQ(kDccTabStep, ShownStep());
  EXPECT_EQ(9u, Sent(before).size()) << "queried once per wizard";
}

// A running wizard that enters the tabs in the middle of the scan parameters still goes on to page
// 3. The increment typed before opening the tabs reaches the library.
TEST_F(AdvancedSettings, TheRunWaitsOnTheScanParametersWhileTheTabsShow) {
  Start({}, true);
  agent_->last_page_ = kUnknownScanCommandListPage;
  // Waits until the agent has loaded this many pages, so each click lands on the page it was meant
  // for.
  const auto on_page = [this](int visits) {
    return ui::When([this, visits] { return agent_->pages_loaded_ == visits; },
                    "page visit " + std::to_string(visits));
  };
  const auto click = [this](const char* name) { return forms_.Click({kUnknownWizardName, name}); };
  ui::OperatorScript op;
  op.Add(click("cmdNext")).When(on_page(1));
  op.Add(forms_.Type({kUnknownWizardName, "txtData", kIncrementField}, "2")).When(on_page(2));
  op.Add(click("chkAdvanced"));
  // Switching off waits until TV, the last DCC query, has been sent and no answer is pending, so
  // the tabs are never left in the middle of a query.
  op.Add(click("chkAdvanced"))
      .When(ui::When([this] { return Count("TV") == 1 && !agent_->pending_; },
                     "the DCC tab's queries"));
  op.Add(click("cmdNext"));
  op.Add(click("cmdCancel")).When(on_page(3));
  // The loop runs until the agent reports the wizard finished, which happens here through the
  // Cancel on page 3.
  EXPECT_EQ("", Run([&] { loop_->WaitUntil([&] { return agent_->finished_; }, "the wizard"); }));
  EXPECT_TRUE(op.Finished()) << op.Describe();
  // The DCC step appears between the two visits to pages 1 and 2, and the run ends on page 3,
  // where it was cancelled.
  EXPECT_EQ((std::vector<int>{1, 2, kDccTabStep, 1, 2, 3}), agent_->history_);
  EXPECT_EQ(3, agent_->cancelled_on_);
  EXPECT_EQ(2, Library().dist_touch);
}

// The plane comes from the host's state, and choosing another plane sets it on fmc_ directly
// without sending a plane command.
TEST_F(AdvancedSettings, TheScanTabSelectsTheHostsPlaneWithoutACommand) {
  Open({.plane = sim::WorkingPlane::kZX});
  Click("chkAdvanced");
  ClickTab("Scan");
  // Option 2 stands for the ZX plane given to Open; only that option is selected.
  EXPECT_TRUE(Control<ui::OptionButton>("optWrkPlane", 2).Value());
  EXPECT_FALSE(Control<ui::OptionButton>("optWrkPlane", 0).Value());
  EXPECT_EQ(0, Count("ZX"));
  EXPECT_EQ("ZX", agent_->fmc_->ActivePlane());
  EXPECT_EQ("chkAdvanced", form_->ActiveControl()->Name());
  Click("optWrkPlane", 1);
  EXPECT_EQ("YZ", agent_->fmc_->ActivePlane());
  EXPECT_EQ(0, Count("YZ"));
  // The run has not offered the soft probe options.
  EXPECT_FALSE(Control<ui::CheckBox>("chkSoftProbe").Enabled());
  EXPECT_FALSE(Control<ui::CheckBox>("chkThirdAxis").Visible());
}

// Analog options must be enabled before Open for the soft probe box to be enabled.
TEST_F(AdvancedSettings, TheSoftProbeTakesEffectWhenTheTabsAreLeft) {
  host::SharedScanSettings().analog_options_enabled = true;
  Open();
  Click("chkAdvanced");
  ClickTab("Scan");
  auto& soft = Control<ui::CheckBox>("chkSoftProbe");
  EXPECT_TRUE(soft.Enabled());
  EXPECT_FALSE(soft.Checked());
  // Checking the box changes the shared settings and the fmc_ analog mode at once, but the page 2
  // direction stays "+y" until the tabs are left.
  Click("chkSoftProbe");
  EXPECT_TRUE(host::SharedScanSettings().soft_probe);
  EXPECT_TRUE(agent_->fmc_->AnalogMode());
  EXPECT_EQ("+y", SelectedDirection()) << "page 2 unchanged while the tabs show";

  // Leaving the tabs rebuilds page 2 for the soft probe. The axis list becomes "S", stored with a
  // trailing space. The labels switch to dependent/independent axis and automatic tracking, z
  // directions replace Other, and the targets field is enabled.
  Click("chkAdvanced");
  EXPECT_EQ((std::vector<std::string>{"S"}), Items("cboDepIndAxis"));
  EXPECT_EQ("S ", Library().dep_ind_axis);
  EXPECT_EQ("S ", host::SharedScanSettings().dep_ind_axis);
  EXPECT_EQ("[Dep/Ind Axis]", Control<ui::Label>("lblScanParam", 2).Caption());
  EXPECT_EQ("Automatic Tracking", Control<ui::Label>("lblScanParam", 3).Caption());
  EXPECT_EQ("+x -x +y -y +z -z", EnabledDirections());
  EXPECT_EQ("+Y", Library().auto_track_direction);
  EXPECT_TRUE(Field(kTargetsField).Enabled());

  // Unchecking the soft probe and leaving again restores the six axis pairs, selects XY and
  // disables the targets field.
  Click("chkAdvanced");
  Click("chkSoftProbe");
  Click("chkAdvanced");
  EXPECT_EQ((std::vector<std::string>{"XY", "XZ", "YX", "YZ", "ZX", "ZY"}), Items("cboDepIndAxis"));
  EXPECT_EQ("XY", Library().dep_ind_axis) << "back to the plane's pair";
  EXPECT_EQ("[Ind Axis]", Control<ui::Label>("lblScanParam", 2).Caption());
  EXPECT_EQ("Scan Direction", Control<ui::Label>("lblScanParam", 3).Caption());
  EXPECT_EQ("+x -x +y -y Other", EnabledDirections());
  EXPECT_FALSE(Field(kTargetsField).Enabled());
}

// The altitude dialog sends the AG command and then AL to read the value back. The new value shows
// both in the DCC box and in page 2's altitude field, and reaches the library.
TEST_F(AdvancedSettings, TheAltitudeDialogAlsoSetsTheScanAltitude) {
  Open();
  Click("chkAdvanced");
  EXPECT_EQ((std::vector<std::string>{"AG Cemtra.Agent ALTITUDE", "AL"}),
            ClickThroughDialog("txtDCC", 6, 0, "30"));
  EXPECT_EQ("30.0000", Control<ui::TextBox>("txtDCC", 6).Text());
  EXPECT_EQ("30.0000", Text(kAltitudeField));
  EXPECT_EQ(30, Library().altitude);
}

TEST_F(AdvancedSettings, AToleranceFieldRefreshesItsThreeAxes) {
  Open();
  Click("chkAdvanced");
  // The value typed into dialog box 1 for field index 2 is re-read with TU. Box index 0 keeps its
  // old value and index 1 shows the new one.
  EXPECT_EQ((std::vector<std::string>{"AG Cemtra.Agent MOVETOLERANCE", "TU"}),
            ClickThroughDialog("txtMoveTol", 2, 1, "0.2"));
  EXPECT_EQ("0.0500", Control<ui::TextBox>("txtMoveTol", 0).Text());
  EXPECT_EQ("0.2000", Control<ui::TextBox>("txtMoveTol", 1).Text());
}

}  // namespace
}  // namespace kenvar::wizard::testing
