// Whole walks through the target-file wizard as the operator does them:
// forward and back with the working plane changed once, and Cancel (button
// or close box) on every page.
#include <gtest/gtest.h>

#include "i18n/message_box_options.h"
#include "ui/keys.h"
#include "wizard/discard_question.h"
#include "wizard_test_support.h"

namespace kenvar::wizard::testing {
namespace {

class WizardWalk : public WizardTest {
 protected:
  // visits counts every page load since Start, so the ninth load in a walk is visit 9 whichever
  // page it shows.
  ui::Guard OnPage(std::size_t visits) {
    // Once the page has loaded (its queries answered).
    return ui::When([this, visits] { return agent_->pages_loaded_ == static_cast<int>(visits); },
                    "page visit " + std::to_string(visits));
  }
  ui::Action Click(const char* control, int index = -1) {
    return forms_.Click({kTargetWizardName, control, index});
  }
  // Run returns a description of where the loop got stuck, which is empty once finished_ is set,
  // and the script must also have used all its steps.
  void RunWizard(ui::OperatorScript& op) {
    const std::string stuck =
        Run([&] { loop_->WaitUntil([&] { return agent_->finished_; }, "the wizard"); });
    EXPECT_EQ("", stuck);
    EXPECT_TRUE(op.Finished()) << op.Describe();
  }
};

TEST_F(WizardWalk, ForwardAndBackWithThePlaneChangedOnce) {
  Start({}, true);
  const std::string target = File("ring.trg");
  const std::string output = dir_ + "/Ring Scan.csv";
  ui::OperatorScript op;
  op.Add(Click("cmdNext")).When(OnPage(1));
  op.Add(Click("optWrkPlane", 2)).When(OnPage(2));
  op.Add(Click("cmdNext"));
  op.Add(Click("cmdSelectTarget")).When(OnPage(3));
  op.Add(forms_.AnswerFileDialog(target));
  op.Add(Click("cmdNext"));
  op.Add(Click("cmdSave")).When(OnPage(4));
  op.Add(forms_.AnswerFileDialog(output));
  // Back on page 4 needs no guard because it follows the save dialog's answer within the same
  // visit.
  op.Add(Click("cmdBack"));
  op.Add(Click("cmdBack")).When(OnPage(5));
  op.Add(Click("cmdNext")).When(OnPage(6));
  op.Add(Click("cmdNext")).When(OnPage(7));
  op.Add(Click("cmdNext")).When(OnPage(8));
  op.Add(forms_.CloseForm(kTargetWizardName)).When(OnPage(9));
  RunWizard(op);
  // The loads go to pages 1, 2, 3 and 4, then Back twice to 3 and 2, then Next three times to 3, 4
  // and 5, where the close box at visit 9 cancels.
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 3, 2, 3, 4, 5}), agent_->history_);
  EXPECT_EQ(5, agent_->cancelled_on_);
  EXPECT_EQ(1, Count("XY")) << "the host's plane, selected on the first showing";
  // Page 2 is shown twice, yet each plane command is expected only once.
  EXPECT_EQ(1, Count("ZX"));
  EXPECT_EQ(2, Count("BO"));
  EXPECT_EQ("ZX", agent_->fmc_->ActivePlane());
  EXPECT_EQ(target, form_->TargetFileSpec());
  EXPECT_EQ(output, agent_->FileName());
  EXPECT_EQ(1, host::SharedScanSettings().output_format);
}

TEST_F(WizardWalk, CancelEndsTheWizardOnEveryPage) {
  // Each of the five pages is cancelled both ways, each time on a fresh host, for ten walks in
  // all.
  for (int page = 1; page <= 5; ++page) {
    for (const bool close_box : {false, true}) {
      Start({}, true);
      // The start page is set before the walk begins, so it is the first load and OnPage(1) fits
      // every page.
      agent_->page_ = page;
      ui::OperatorScript op;
      op.Add(close_box ? forms_.CloseForm(kTargetWizardName) : Click("cmdCancel")).When(OnPage(1));
      RunWizard(op);
      EXPECT_EQ(page, agent_->cancelled_on_) << (close_box ? "close box" : "Cancel");
      // The form stays loaded because the agent is not terminated until the next Start or the end
      // of the fixture.
      EXPECT_TRUE(form_->IsLoaded());
    }
  }
}

// On the command list page after points were measured, Cancel and the close
// box ask before the points go: No keeps the run, Yes ends it.
TEST_F(WizardWalk, CancelAfterPointsWereMeasuredAsksFirst) {
  for (const bool close_box : {false, true}) {
    Start({}, true);
    agent_->page_ = kKnownScanCommandListPage;
    // Two number lines make the scan data count as measured points, which is what brings up the
    // question.
    agent_->fmc_->SettmpScanDataFile(File("tmpScanData.csv", " 1, 2, 3\n 4, 5, 6\n"));
    const auto cancel = [&] {
      return close_box ? forms_.CloseForm(kTargetWizardName) : Click("cmdCancel");
    };
    ui::OperatorScript op;
    op.Add(cancel()).When(OnPage(1));
    op.Add(forms_.AnswerMessage(i18n::message_result::kNo)).When(ui::MessageShown(0));
    op.Add(cancel());
    op.Add(forms_.AnswerMessage(i18n::message_result::kYes)).When(ui::MessageShown(0));
    RunWizard(op);
    EXPECT_EQ(kKnownScanCommandListPage, agent_->cancelled_on_);
    // Only one load happens because No leaves the walk waiting on the same page.
    EXPECT_EQ(1, agent_->pages_loaded_) << "No kept the page";
  }
}

// Escape presses Cancel, as in the dialogs.
TEST_F(WizardWalk, EscapePressesCancel) {
  Start({}, true);
  agent_->page_ = 2;
  ui::OperatorScript op;
  // The key goes to the Next button, yet the walk still ends as a cancel on page 2.
  op.Add(forms_.PressKey({kTargetWizardName, "cmdNext"}, ui::key::kEscape)).When(OnPage(1));
  RunWizard(op);
  EXPECT_EQ(2, agent_->cancelled_on_);
}

TEST_F(WizardWalk, MeasuredPointsAreTheScanDataFilesNumberLines) {
  // The blank line is not counted and the last line counts without a trailing newline, while
  // empty, missing and unnamed files all give 0.
  EXPECT_EQ(MeasuredPoints(File("three.csv", " 1, 2, 3\n\n 4, 5, 6\n 7, 8, 9")), 3);
  EXPECT_EQ(MeasuredPoints(File("empty.csv", "")), 0);
  EXPECT_EQ(MeasuredPoints(dir_ + "/missing.csv"), 0);
  EXPECT_EQ(MeasuredPoints(""), 0);
}

}  // namespace
}  // namespace kenvar::wizard::testing
