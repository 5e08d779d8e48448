// The target-file wizard's pages on the simulated host: the mode page with
// and without DCC, the DCC page's queries, parameter dialogs and working
// plane, the target file, and the data output page.
#include <gtest/gtest.h>

#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/common_dialog.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/option_button.h"
#include "ui/controls/text_box.h"
#include "wizard/output_page.h"
#include "wizard_test_support.h"

namespace kenvar::wizard::testing {
namespace {

// Every test calls Start itself, and some call it more than once with different host options.
class TargetWizardPages : public WizardTest {
 protected:
  // Clicks `button`; the operator answers the file dialog it opens with
  // `answer` (nothing: cancels) and, when `message` shows, presses OK.
  // An existing file is saved over after the dialog's question.
  void ClickWithDialog(const char* button, std::optional<std::string> answer, long message = 0) {
    // The script's actions are used in order: first the file-dialog answer or a cancel. Saving
    // over an existing file with cmdSave needs a second, identical answer for the question that
    // follows. Then, when message is non-zero, OK (answer 1) is pressed once that message box
    // appears. Run is expected to return an empty string and the script to be finished, so a
    // missing or extra dialog fails the test.
    ui::OperatorScript op;
    op.Add(answer ? forms_.AnswerFileDialog(*answer) : forms_.CancelFileDialog());
    if (answer && std::string(button) == "cmdSave" && std::filesystem::exists(*answer)) {
      op.Add(forms_.AnswerFileDialog(*answer));
    }
    if (message != 0) op.Add(forms_.AnswerMessage(1)).When(ui::MessageShown(message));
    EXPECT_EQ("", Run([&] { Control<ui::CommandButton>(button).OperatorClick(); }));
    EXPECT_TRUE(op.Finished()) << op.Describe();
  }
  std::string Text(const char* name, int index = -1) {
    return Control<ui::TextBox>(name, index).Text();
  }
  bool Checked(const char* name) { return Control<ui::CheckBox>(name).Checked(); }
  bool NextEnabled() { return Control<ui::CommandButton>("cmdNext").Enabled(); }
  // Reads cboCompType's entries in list order, starting at index 0.
  std::vector<std::string> CompTypes() {
    std::vector<std::string> items;
    auto& list = Control<ui::ComboBox>("cboCompType");
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
    return items;
  }
};

TEST_F(TargetWizardPages, WithoutDccOnlyManualModeIsLeft) {
  // Start runs inside the loop so each pass begins with a fresh wizard and mode_ preset to 1. With
  // DCC, option 1 stays enabled and the mode stays 1. Without DCC the mode falls back to 0 and
  // focus goes to chkProbeComp. Option 0 is disabled either way.
  for (const bool dcc : {true, false}) {
    Start();
    agent_->dcc_available_ = dcc;
    agent_->mode_ = 1;
    ShowPage(1);
    EXPECT_EQ(dcc, Control<ui::OptionButton>("optMode", 1).Enabled());
    EXPECT_FALSE(Control<ui::OptionButton>("optMode", 0).Enabled());
    EXPECT_EQ(dcc ? 1 : 0, agent_->Mode()) << "DCC " << dcc;
    EXPECT_EQ(dcc ? "optMode" : "chkProbeComp", form_->ActiveControl()->Name());
    EXPECT_EQ(27015, form_->HelpContextID());
  }
}

TEST_F(TargetWizardPages, ProbeCompensationReachesTheLibraryAndStaysAcrossVisits) {
  Start();
  ShowPage(1);
  EXPECT_EQ("Probe Compensation", Control<ui::CheckBox>("chkProbeComp").Caption());
  // The check box writes through to the library. Showing the page again restores the box's own
  // state to the library, overriding the false set while page 2 was shown.
  Control<ui::CheckBox>("chkProbeComp").OperatorClick();
  EXPECT_TRUE(form_->ProbeCompState());
  EXPECT_TRUE(agent_->fmc_->ProbeCompState());
  ShowPage(2);
  agent_->fmc_->SetProbeCompState(false);
  ShowPage(1);
  EXPECT_TRUE(Checked("chkProbeComp"));
  EXPECT_TRUE(agent_->fmc_->ProbeCompState());
}

TEST_F(TargetWizardPages, TheDccPageQueriesTheMachineEveryTimeItShows) {
  Start();
  ShowPage(2);
  // Showing the DCC page sends these queries in this order and fills the txtDccData elements with
  // four decimals; the default host reports millimetres.
  EXPECT_EQ((std::vector<std::string>{"BO", "CL", "OD", "XY", "TU", "TV"}), Sent());
  // Each pair is a field index and its expected text. Field 1 is changed by the clearance dialog
  // below, and fields 7 and 9 by the tolerance dialog.
  const std::pair<int, const char*> shown[] = {{0, "1.0000"}, {1, "5.0000"}, {10, "2.0000"},
                                               {4, "0.0500"}, {6, "0.0500"}, {7, "0.1000"},
                                               {9, "0.1000"}};
  for (const auto& [field, value] : shown) EXPECT_EQ(value, Text("txtDccData", field)) << field;
  EXPECT_EQ("mm", Control<ui::Label>("lblDccUnits", 5).Caption());
  EXPECT_EQ("XY", agent_->fmc_->ActivePlane());
  EXPECT_EQ("optWrkPlane", form_->ActiveControl()->Name());
  // Back on the page: queried again, the plane unchanged is not sent again.
  ShowPage(1);
  const auto before = agent_->sent_.size();
  ShowPage(2);
  EXPECT_EQ((std::vector<std::string>{"BO", "CL", "OD", "TU", "TV"}), Sent(before));
}

TEST_F(TargetWizardPages, TheHostsPlaneIsSelectedAndSent) {
  // With an inch host on YZ or ZX, the matching option (index 1 or 2) is selected. The plane name
  // is sent exactly once and becomes the library's active plane, and the units read "in".
  for (const auto& [plane, name, index] :
       {std::tuple{sim::WorkingPlane::kYZ, "YZ", 1}, {sim::WorkingPlane::kZX, "ZX", 2}}) {
    Start({.inches = true, .plane = plane});
    ShowPage(2);
    EXPECT_TRUE(Control<ui::OptionButton>("optWrkPlane", index).Value()) << name;
    EXPECT_EQ(1, Count(name));
    EXPECT_EQ(name, agent_->fmc_->ActivePlane());
    EXPECT_EQ("in", Control<ui::Label>("lblDccUnits", 0).Caption());
  }
}

TEST_F(TargetWizardPages, ClickingAValueOpensTheMachinesDialogAndShowsTheNewValue) {
  Start();
  ShowPage(2);
  // The script fills txtValue element 0 and presses OK once frmCemtraParameter shows. Clicking
  // field 1 sends the clearance command and queries CL again, and the field then shows 7.5 with
  // four decimals.
  ui::OperatorScript op;
  op.Add(forms_.SetText({"frmCemtraParameter", "txtValue", 0}, "7.5"))
      .When(ui::FormShown("frmCemtraParameter"));
  op.Add(forms_.Click({"frmCemtraParameter", "cmdOK"}));
  const auto before = agent_->sent_.size();
  Run([&] { Control<ui::TextBox>("txtDccData", 1).OperatorClick(); });
  EXPECT_EQ((std::vector<std::string>{"AG Cemtra.Agent CLEARANCE", "CL"}), Sent(before));
  EXPECT_EQ("7.5000", Text("txtDccData", 1));
}

TEST_F(TargetWizardPages, AToleranceFrameOpensItsDialogForAllThreeAxes) {
  Start();
  ShowPage(2);
  // The tolerance dialog edits txtValue element 2. After OK, TV is queried again: field 9 shows
  // 0.3 and field 7 keeps 0.1.
  ui::OperatorScript op;
  op.Add(forms_.SetText({"frmCemtraParameter", "txtValue", 2}, "0.3"))
      .When(ui::FormShown("frmCemtraParameter"));
  op.Add(forms_.Click({"frmCemtraParameter", "cmdOK"}));
  const auto before = agent_->sent_.size();
  Run([&] { Control<ui::Frame>("fraTouchTol").OperatorClick(); });
  EXPECT_EQ((std::vector<std::string>{"AG Cemtra.Agent TOUCHTOLERANCE", "TV"}), Sent(before));
  EXPECT_EQ("0.1000", Text("txtDccData", 7));
  EXPECT_EQ("0.3000", Text("txtDccData", 9));
}

TEST_F(TargetWizardPages, TheDccValuesTakeNoKeys) {
  Start();
  ShowPage(2);
  auto& field = Control<ui::TextBox>("txtDccData", 0);
  // Typing into a focused DCC field leaves its text unchanged.
  field.SetFocus();
  form_->OperatorType("9");
  EXPECT_EQ("1.0000", field.Text());
}

TEST_F(TargetWizardPages, TheTargetFileIsChosenThroughTheDialog) {
  Start();
  const std::string target = File("parts/ring.trg");
  // A folder named like a target file, used to check that folders are refused.
  std::filesystem::create_directories(dir_ + "/folder.trg");
  ShowPage(3);
  // Next stays disabled until a target is chosen, and the select button has focus.
  EXPECT_FALSE(NextEnabled());
  EXPECT_EQ("cmdSelectTarget", form_->ActiveControl()->Name());
  // A folder is refused with a message; a missing file keeps the dialog
  // open until the operator cancels.
  ClickWithDialog("cmdSelectTarget", dir_ + "/folder.trg", i18n::kStrTargetNotAFile);
  EXPECT_EQ("", Text("txtTargetFileSpec"));
  {
    ui::OperatorScript op;
    // The missing file is not accepted, so the dialog shows again and the second action cancels
    // it; the field stays empty.
    op.Add(forms_.AnswerFileDialog(dir_ + "/missing.trg"));
    op.Add(forms_.CancelFileDialog());
    Run([&] { Control<ui::CommandButton>("cmdSelectTarget").OperatorClick(); });
    EXPECT_TRUE(op.Finished());
  }
  EXPECT_EQ("", Text("txtTargetFileSpec"));
  // A valid file fills the field, enables Next and sets TargetFileSpec, and a later cancel keeps
  // it.
  ClickWithDialog("cmdSelectTarget", target);
  EXPECT_EQ(target, Text("txtTargetFileSpec"));
  EXPECT_TRUE(NextEnabled());
  EXPECT_EQ(target, form_->TargetFileSpec());
  // Cancelling later keeps the file.
  ClickWithDialog("cmdSelectTarget", std::nullopt);
  EXPECT_EQ(target, Text("txtTargetFileSpec"));
}

TEST_F(TargetWizardPages, ATypedTargetNeedsAnExistingTargetOrCsvFile) {
  Start();
  const std::string target = File("ring.TRG");
  const std::string csv = File("ring.csv");
  const std::string other = File("ring.txt");
  ShowPage(3);
  auto& spec = Control<ui::TextBox>("txtTargetFileSpec");
  const auto& note = Control<ui::Label>("lblTargetFileNote");
  // Typed text is checked on each change. A .trg file in any case or a .csv file enables Next.
  // Other extensions, missing paths and folders disable it with their own note, and empty text
  // disables it with no note.
  const struct {
    std::string text;
    bool next;
    long note;  // 0: none
  } cases[] = {{target, true, 0},
               {csv, true, 0},
               {other, false, i18n::kStrTargetPathNotTargetKind},
               {dir_ + "/gone.trg", false, i18n::kStrTargetPathMissing},
               {dir_, false, i18n::kStrTargetPathIsFolder},
               {"", false, 0}};
  for (const auto& c : cases) {
    spec.SetText(c.text);
    EXPECT_EQ(c.next, NextEnabled()) << c.text;
    EXPECT_EQ(c.note == 0 ? "" : i18n::LoadResText(c.note), note.Caption()) << c.text;
  }
  // Shown again, the page asks only for a name of five characters or more.
  spec.SetText(other);
  // After the page is shown again, Next is enabled for the .txt path that typing refused.
  ShowPage(3);
  EXPECT_TRUE(NextEnabled());
}

// The names travel in comma-separated fields of one line of the part program.
TEST_F(TargetWizardPages, APathWithACommaOrAControlCharacterIsRefused) {
  // Each folder name carries one refused character: comma, LF, CR, tab, DEL, or the two-byte UTF-8
  // form of U+0085. The literal is split after the hex escapes so that the following b is not read
  // as part of the escape.
  const struct {
    const char* folder;
    long message;
  } cases[] = {{"a,b", i18n::kStrPathHasComma},
               {"a\nb", i18n::kStrPathHasControlCharacter},
               {"a\rb", i18n::kStrPathHasControlCharacter},
               {"a\tb", i18n::kStrPathHasControlCharacter},
               {"a\x7F"
                "b",
                i18n::kStrPathHasControlCharacter},
               {"a\xC2\x85"
                "b",
                i18n::kStrPathHasControlCharacter}};  // U+0085, next line
  for (const auto& c : cases) {
    // Prints the folder name escaped, so control characters are visible in failure output.
    SCOPED_TRACE(::testing::PrintToString(std::string(c.folder)));
    Start();
    const std::string target = File(std::string(c.folder) + "/ring.trg");
    ShowPage(3);
    // Browsing to the path shows the message and leaves the field empty.
    ClickWithDialog("cmdSelectTarget", target, c.message);
    EXPECT_EQ("", Text("txtTargetFileSpec"));
    {
      // Typed, it is refused once and Next stays off.
      ui::OperatorScript op;
      // Typing the same path shows the message once, answered by the one scripted OK, and Next
      // stays off.
      op.Add(forms_.AnswerMessage(1)).When(ui::MessageShown(c.message));
      EXPECT_EQ("", Run([&] { Control<ui::TextBox>("txtTargetFileSpec").SetText(target); }));
      EXPECT_TRUE(op.Finished()) << op.Describe();
      EXPECT_FALSE(NextEnabled());
    }
    ShowPage(4);
    // Saving output under the same folder is refused with the same message, leaving the file name,
    // the agent's name and Next unset.
    ClickWithDialog("cmdSave", dir_ + "/" + c.folder + "/out.csv", c.message);
    EXPECT_EQ("", Text("txtFileName"));
    EXPECT_EQ("", agent_->FileName());
    EXPECT_FALSE(NextEnabled());
  }
}

TEST_F(TargetWizardPages, TheOutputFormatFollowsTheExtensionAfterTheLastDot) {
  Start();
  // The output page gives cmdSave focus, and append stays disabled until an existing file is
  // chosen.
  ShowPage(4);
  EXPECT_EQ("cmdSave", form_->ActiveControl()->Name());
  EXPECT_FALSE(Control<ui::CheckBox>("chkAppendData").Enabled());
  struct Case {
    const char* name;
    int code;
  };
  // The format code comes from the text after the last dot of the file name, case ignored: csv 1,
  // cdl 2, dxf 3, igs 4, anything else 0. A dot in a folder (v1.2) or an earlier dot (scan.v2)
  // does not count, so .csv.bak gives 0.
  for (const Case& c : {Case{"Scan.csv", 1}, Case{"Scan.CDL", 2}, Case{"v1.2/scan.dxf", 3},
                        Case{"scan.v2.igs", 4}, Case{"scan.txt", 0}, Case{"scan.csv.bak", 0}}) {
    ClickWithDialog("cmdSave", dir_ + "/" + c.name);
    const std::string path = dir_ + "/" + c.name;
    // The text box shows only the file name, while the agent keeps the full path in its original
    // case.
    EXPECT_EQ(std::filesystem::path(path).filename().string(), Text("txtFileName"));
    EXPECT_EQ(path, agent_->FileName()) << "the name keeps its case";
    EXPECT_EQ(c.code, host::SharedScanSettings().output_format) << c.name;
    EXPECT_TRUE(NextEnabled());
  }
  // After append is checked, saving scan.txt gives format -1, and append_data is set in both the
  // shared settings and the library.
  Control<ui::CheckBox>("chkAppendData").OperatorClick();
  ClickWithDialog("cmdSave", dir_ + "/scan.txt");
  EXPECT_EQ(-1, host::SharedScanSettings().output_format);
  EXPECT_TRUE(host::SharedScanSettings().append_data);
  EXPECT_TRUE(agent_->fmc_->AppendScanData());
}

TEST_F(TargetWizardPages, AnExistingOutputFileIsKeptAndClearEmptiesIt) {
  Start();
  const std::string existing = File("Old.csv");
  ShowPage(4);
  // Choosing an existing file records it as the old scan data file, sends new data to
  // tmpScanData.csv and enables the append box.
  ClickWithDialog("cmdSave", existing);
  EXPECT_EQ(existing, agent_->fmc_->OldScanDataFile());
  EXPECT_TRUE(agent_->fmc_->tmpScanDataFile().ends_with("/tmpScanData.csv"));
  EXPECT_TRUE(Control<ui::CheckBox>("chkAppendData").Enabled());
  Control<ui::CheckBox>("chkAppendData").OperatorClick();
  // Clear empties the name and both file paths, disables append and turns append_data off in the
  // shared settings, yet the box itself stays checked.
  Control<ui::CommandButton>("cmdClear").OperatorClick();
  EXPECT_EQ("", Text("txtFileName"));
  EXPECT_EQ("", agent_->FileName());
  EXPECT_EQ("", agent_->fmc_->OldScanDataFile());
  EXPECT_EQ("", agent_->fmc_->tmpScanDataFile());
  EXPECT_FALSE(Control<ui::CheckBox>("chkAppendData").Enabled());
  EXPECT_TRUE(Checked("chkAppendData"));
  EXPECT_FALSE(host::SharedScanSettings().append_data);
  EXPECT_FALSE(NextEnabled());
}

TEST_F(TargetWizardPages, SaveAfterBrowsingATargetProposesTheNextDefaultName) {
  Start();
  const std::string target = File("ring.trg");
  ShowPage(3);
  ClickWithDialog("cmdSelectTarget", target);
  ShowPage(4);
  // After a target was browsed, the save dialog proposes KNOWN1 as its default name; cancelling
  // leaves the field empty.
  ClickWithDialog("cmdSave", std::nullopt);
  EXPECT_EQ("KNOWN1", form_->FileDialog().FileName());
  EXPECT_EQ("", Text("txtFileName"));
}

TEST_F(TargetWizardPages, BestFitTakesOverTheReportsAndNeedsAFeature) {
  Start();
  ShowPage(4);
  // With plot points and buffer move on, Next is enabled. Turning best fit on disables Next until
  // a feature type is chosen, and unchecks and disables plot points and the target report.
  Control<ui::CheckBox>("chkPlotPoints").OperatorClick();
  Control<ui::CheckBox>("chkBufferMove").OperatorClick();
  EXPECT_TRUE(agent_->fmc_->BufferMove());
  EXPECT_TRUE(NextEnabled()) << "the summation array is an output";
  Control<ui::CheckBox>("chkBestFit").OperatorClick();
  EXPECT_FALSE(NextEnabled());
  EXPECT_TRUE(host::SharedScanSettings().best_fit);
  EXPECT_TRUE(agent_->fmc_->BestFit());
  for (const char* name : {"chkPlotPoints", "chkDisplayTargetReport"}) {
    EXPECT_FALSE(Checked(name)) << name;
    EXPECT_FALSE(Control<ui::CheckBox>(name).Enabled()) << name;
  }
  EXPECT_FALSE(host::SharedScanSettings().plot_points);
  EXPECT_FALSE(host::SharedScanSettings().display_target_report);
  // Feature choice 0 sets best-fit type bc and fit_feature_type 5, and offers off, int and ext
  // compensation, starting at off.
  Run([&] { Control<ui::ComboBox>("cboFeatureType").OperatorChoose(0); });
  EXPECT_EQ("bc", agent_->fmc_->BestFitType());
  EXPECT_EQ(5, host::SharedScanSettings().fit_feature_type);
  EXPECT_EQ((std::vector<std::string>{"off", "int", "ext"}), CompTypes());
  EXPECT_EQ("off", agent_->fmc_->ProbeCompType());
  EXPECT_TRUE(NextEnabled());
  // Choice 2 sets ext. Turning best fit off enables the two report boxes again but leaves them
  // unchecked.
  Run([&] { Control<ui::ComboBox>("cboCompType").OperatorChoose(2); });
  EXPECT_EQ("ext", agent_->fmc_->ProbeCompType());
  Control<ui::CheckBox>("chkBestFit").OperatorClick();
  for (const char* name : {"chkPlotPoints", "chkDisplayTargetReport"}) {
    EXPECT_FALSE(Checked(name)) << name;
    EXPECT_TRUE(Control<ui::CheckBox>(name).Enabled()) << name;
  }
}

TEST_F(TargetWizardPages, CompensationTypesFollowTheFeatureThePlaneAndTheProbe) {
  struct Case {
    int feature;
    const char* plane;
    bool probe_comp;
    std::vector<std::string> types;
  };
  // By choice index: 4 offers off plus both directions of the two axes of the active plane,
  // whatever the plane name's case, and 5 adds both Z directions to those of XY. 2 offers off, int
  // and ext. With probe compensation on, choices 4 and 6 offer only off.
  const Case cases[] = {
      {4, "zx", false, {"off", "+X", "-X", "+Z", "-Z"}},
      {4, "XY", false, {"off", "+X", "-X", "+Y", "-Y"}},
      {4, "zx", true, {"off"}},
      {5, "XY", false, {"off", "+X", "-X", "+Y", "-Y", "+Z", "-Z"}},
      {6, "XY", true, {"off"}},
      {2, "XY", false, {"off", "int", "ext"}},
  };
  Start();
  ShowPage(4);
  Control<ui::CheckBox>("chkBufferMove").OperatorClick();
  Control<ui::CheckBox>("chkBestFit").OperatorClick();
  for (const Case& c : cases) {
    // The plane and the probe state are set before each choice, and SetListIndex(-1) clears the
    // previous choice first.
    agent_->fmc_->SetActivePlane(c.plane);
    form_->SetProbeCompState(c.probe_comp);
    auto& types = Control<ui::ComboBox>("cboFeatureType");
    types.SetListIndex(-1);
    Run([&] { types.OperatorChoose(c.feature); });
    EXPECT_EQ(c.types, CompTypes()) << c.feature << " " << c.plane << " " << c.probe_comp;
  }
  // The last choice, index 2, leaves best-fit type bi and fit_feature_type 11.
  EXPECT_EQ("bi", agent_->fmc_->BestFitType());
  EXPECT_EQ(11, host::SharedScanSettings().fit_feature_type);
}

}  // namespace
}  // namespace kenvar::wizard::testing
