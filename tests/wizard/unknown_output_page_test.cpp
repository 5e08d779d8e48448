// The unknown-contour wizard's data output page: the format by the name's
// last three characters with the Q-Data fields, what the page lacks against
// the target-file wizard's, best fit, and the cases where an output name is
// refused or kept: a cancelled save dialog, a path with a comma, and Q-Data
// numbers typed with a regional decimal comma.
#include <gtest/gtest.h>

#include "platform/number_locale.h"
#include "ui/controls/common_dialog.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "unknown_wizard_test_support.h"

namespace kenvar::wizard::testing {
namespace {

// Opens the wizard on page index 3. Save drives the file dialog and any message it raises.
class UnknownOutputPage : public UnknownWizardTest {
 protected:
  void OpenOutput() { Open({}, 3); }
  // Save As, answering the dialog with `path` (nothing: cancel) and OK on
  // `message` when it shows.
  void Save(std::optional<std::string> path, long message = 0) {
    ui::OperatorScript op;
    op.Add(path ? forms_.AnswerFileDialog(*path) : forms_.CancelFileDialog());
    // When the chosen file already exists, a second answer with the same path is queued for the
    // dialog.
    if (path && std::filesystem::exists(*path)) op.Add(forms_.AnswerFileDialog(*path));
    // Given a message code, the script waits for that message and answers it with 1.
    if (message != 0) op.Add(forms_.AnswerMessage(1)).When(ui::MessageShown(message));
    EXPECT_EQ("", Run([&] { Control<ui::CommandButton>("cmdSave").OperatorClick(); }));
    EXPECT_TRUE(op.Finished()) << op.Describe();
  }
  bool QDataShown() {
    bool all = true, none = true;
    for (int i = 0; i < 3; ++i) {
      // A field counts as shown only when both its box and its label are visible. `all` and `none`
      // detect a mixed state, which fails the check.
      const bool shown = Control<ui::TextBox>("txtQData", i).Visible() &&
                         Control<ui::Label>("lblQData", i).Visible();
      all = all && shown;
      none = none && !shown;
    }
    EXPECT_TRUE(all || none) << "PART, PIECE and R show together";
    return all;
  }
  std::string FileName() { return Control<ui::TextBox>("txtFileName").Text(); }
};

TEST_F(UnknownOutputPage, TheFormatFollowsTheNamesLastThreeCharacters) {
  OpenOutput();
  EXPECT_EQ("cmdSave", form_->ActiveControl()->Name());
  struct Case {
    const char* name;
    int code;
    bool q_data;
  };
  // The code comes from the last three characters, ignoring case, even without a dot: "scancsv"
  // gives 1. "v1.dat.bak" ends in "bak" and gives 0 with the fields hidden, while "scan.txt" also
  // gives 0 but shows them.
  const Case cases[] = {{"scan.dat", 4, true},  {"Scan.CSV", 1, false}, {"part.DAT", 4, true},
                        {"scan.txt", 0, true},  {"scan.dxf", 2, false}, {"scan.igs", 3, false},
                        {"Scan.Cdl", 5, false}, {"scancsv", 1, false},  {"v1.dat.bak", 0, false}};
  for (const Case& c : cases) {
    const std::string path = dir_ + "/" + c.name;
    Save(path);
    // The text box shows the name only, while the agent gets the full path.
    EXPECT_EQ(c.name, FileName());
    EXPECT_EQ(path, agent_->FileName()) << "the path keeps its case";
    EXPECT_EQ(c.code, host::SharedScanSettings().output_format) << c.name;
    EXPECT_EQ(c.q_data, QDataShown()) << c.name << ": an unknown ending leaves the fields";
    EXPECT_EQ(c.q_data ? "Q-Data Information" : "Additional Information",
              Control<ui::Frame>("fraAddInfo").Caption());
    EXPECT_TRUE(NextEnabled());
  }
  // The page shown again starts with the fields hidden.
  Save(dir_ + "/scan.dat");
  ShowPage(2);
  ShowPage(3);
  EXPECT_FALSE(QDataShown());
}

TEST_F(UnknownOutputPage, OnlyTheUnknownWizardsControlsAreOffered) {
  OpenOutput();
  EXPECT_EQ(nullptr, form_->FindControl("cmdClear"));
  EXPECT_EQ(nullptr, form_->FindControl("chkDisplayTargetReport"));
  EXPECT_TRUE(Control<ui::Label>("lblFileName").Visible());
  EXPECT_FALSE(Control<ui::CheckBox>("chkAdvanced").Visible());
  EXPECT_EQ("Append Data to File", Control<ui::CheckBox>("chkAppendData").Caption());
  // After saving to a csv name, the append and plot points boxes are disabled.
  Save(File("old.csv"));
  EXPECT_FALSE(Control<ui::CheckBox>("chkAppendData").Enabled());
  EXPECT_FALSE(Control<ui::CheckBox>("chkPlotPoints").Enabled());
}

TEST_F(UnknownOutputPage, BestFitOnlyOpensTheFeatureLists) {
  OpenOutput();
  // Buffer move is checked first, then best fit. Next stays disabled until a compensation
  // direction is chosen.
  Click("chkBufferMove");
  Click("chkBestFit");
  EXPECT_TRUE(host::SharedScanSettings().best_fit);
  EXPECT_TRUE(agent_->fmc_->BestFit());
  EXPECT_TRUE(Control<ui::ComboBox>("cboFeatureType").Enabled());
  EXPECT_TRUE(Control<ui::ComboBox>("cboCompType").Enabled());
  EXPECT_FALSE(NextEnabled());
  EXPECT_FALSE(Control<ui::CheckBox>("chkPlotPoints").Enabled()) << "stays as it was";
  // Feature type 4 offers the x and y directions only; type 5 adds the z pair.
  Run([&] { Control<ui::ComboBox>("cboFeatureType").OperatorChoose(4); });  // line
  EXPECT_EQ((std::vector<std::string>{"off", "+x", "-x", "+y", "-y"}), Items("cboCompType"));
  Run([&] { Control<ui::ComboBox>("cboFeatureType").OperatorChoose(5); });  // plane
  EXPECT_EQ((std::vector<std::string>{"off", "+x", "-x", "+y", "-y", "+z", "-z"}),
            Items("cboCompType"));
  Run([&] { Control<ui::ComboBox>("cboCompType").OperatorChoose(6); });
  EXPECT_EQ("-z", agent_->fmc_->ProbeCompType());
  EXPECT_EQ(host::kFitPlane, host::SharedScanSettings().fit_feature_type);
  EXPECT_TRUE(NextEnabled());
}

TEST_F(UnknownOutputPage, CancellingTheSaveDialogKeepsTheOutputAsItWas) {
  OpenOutput();
  // Cancelling with no earlier choice leaves no name, format 0 and Next disabled. A later cancel
  // keeps the igs name, path and format already chosen.
  Save(std::nullopt);
  EXPECT_EQ("", FileName()) << "no name without an extension";
  EXPECT_EQ("", agent_->FileName());
  EXPECT_EQ(0, host::SharedScanSettings().output_format);
  EXPECT_FALSE(NextEnabled());
  const std::string chosen = dir_ + "/scan.igs";
  Save(chosen);
  Save(std::nullopt);
  EXPECT_EQ("scan.igs", FileName());
  EXPECT_EQ(chosen, agent_->FileName());
  EXPECT_EQ(3, host::SharedScanSettings().output_format);
  EXPECT_TRUE(NextEnabled());
}

TEST_F(UnknownOutputPage, APathWithACommaIsRefused) {
  OpenOutput();
  // The comma-path message is answered with OK, and nothing from that path is kept.
  Save(dir_ + "/a,b/scan.dat", i18n::kStrPathHasComma);
  EXPECT_EQ("", FileName());
  EXPECT_EQ("", agent_->FileName());
  EXPECT_FALSE(QDataShown());
  EXPECT_FALSE(NextEnabled());
}

TEST_F(UnknownOutputPage, QDataNumbersAreStoredWithAPoint) {
  // With a comma as the decimal separator, PART and PIECE keep the typed text on screen but are
  // stored with a point. R is reshown with four decimals and stored as the number 1.25.
  const platform::ScopedNumberLocale comma(',');
  OpenOutput();
  Save(dir_ + "/scan.dat");
  const std::tuple<int, const char*, const char*> typed[] = {
      {0, "-12,5", "-12.5"}, {1, "-3,1", "-3.1"}, {2, "1,25", "1,2500"}};
  for (const auto& [field, text, shown] : typed) {
    auto& box = Control<ui::TextBox>("txtQData", field);
    box.SetFocus();
    form_->OperatorType(text);
    Control<ui::CommandButton>("cmdSave").SetFocus();
    EXPECT_EQ(field == 2 ? shown : text, box.Text()) << field;
  }
  const auto& q_data = host::SharedScanSettings().q_data_fields;
  EXPECT_EQ("-12.5", q_data.part);
  EXPECT_EQ("-3.1", q_data.piece);
  EXPECT_EQ(1.25, q_data.r);
}

}  // namespace
}  // namespace kenvar::wizard::testing
