// "AG Cemtra.Agent <PARAMETER>": the parameter dialog shows the current
// value, stores what the operator enters, and the command completes only
// when the dialog has closed.
#include "sim_test_support.h"
#include "ui/form.h"
#include "ui/forms_operator_target.h"
#include "ui/forms_registry.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"

namespace kenvar::sim::testing {
namespace {

// The host starts fresh for each test. forms_ drives the shown forms through target_.
class ParameterDialogs : public SimHostTest {
 protected:
  void SetUp() override { StartHost(); }
  ui::FormsOperatorTarget target_;
  ui::FormActions forms_{target_};
};

TEST_F(ParameterDialogs, TheOperatorsValueIsStoredAndTheCommandWaitsForTheDialog) {
  ui::OperatorScript op;
  // The script's steps run in order, and this first step waits for the dialog. The first value box
  // must show the current clearance, 5.
  op.Add(forms_.Expect({"frmCemtraParameter", "txtValue", 0}, "Text", "5"))
      .When(ui::FormShown("frmCemtraParameter"));
  op.Add(forms_.SetText({"frmCemtraParameter", "txtValue", 0}, "7.5"));
  op.Add(forms_.Click({"frmCemtraParameter", "cmdOK"}));
  // Post returns at once. The script's steps run inside the following wait, while the loop
  // processes events.
  const auto id = agent_->Post("AG Cemtra.Agent clearance");
  loop_->WaitUntil([&] { return agent_->Completed(id); }, "the clearance dialog");
  // If the command completed before the OK click, the script would still have steps left.
  EXPECT_TRUE(op.Finished()) << "completed before the dialog closed";
  // CL puts the stored clearance into S7, which is how the entered 7.5 is checked.
  EXPECT_EQ(0, Run("CL"));
  EXPECT_DOUBLE_EQ(7.5, R().S7);
}

TEST_F(ParameterDialogs, ToleranceDialogsHaveThreeValuesAndBadEntriesKeepTheDialogOpen) {
  ui::OperatorScript op;
  // Index 2 is the third value box. The text "abc" is not a number, so OK leaves the dialog open
  // for the next two steps.
  op.Add(forms_.SetText({"frmCemtraParameter", "txtValue", 2}, "abc"))
      .When(ui::FormShown("frmCemtraParameter"));
  op.Add(forms_.Click({"frmCemtraParameter", "cmdOK"}));
  op.Add(forms_.SetText({"frmCemtraParameter", "txtValue", 2}, "0.2"));
  op.Add(forms_.Click({"frmCemtraParameter", "cmdOK"}));
  EXPECT_EQ(0, Run("AG Cemtra.Agent TOUCHTOLERANCE"));
  EXPECT_TRUE(op.Finished());
  EXPECT_EQ(0, Run("TV"));
  // TV reports the first tolerance value in S7 and the third in s10. The first keeps 0.1, and the
  // third takes the entered 0.2.
  EXPECT_DOUBLE_EQ(0.1, R().S7);
  EXPECT_DOUBLE_EQ(0.2, R().s10);
}

TEST_F(ParameterDialogs, CancelKeepsTheValueAndNobodyAnsweringAcceptsIt) {
  ui::OperatorScript op;
  op.Add(forms_.SetText({"frmCemtraParameter", "txtValue", 0}, "9"))
      .When(ui::FormShown("frmCemtraParameter"));
  op.Add(forms_.Click({"frmCemtraParameter", "cmdCancel"}));
  // Cancel discards the typed 9, so BO still reads the backoff of 1.
  EXPECT_EQ(0, Run("AG Cemtra.Agent BACKOFF"));
  EXPECT_EQ(0, Run("BO"));
  EXPECT_DOUBLE_EQ(1, R().S7);
  // No operator: the dialog accepts what it shows.
  EXPECT_EQ(0, Run("AG Cemtra.Agent ALTITUDE"));
  EXPECT_EQ(0, Run("AL"));
  EXPECT_DOUBLE_EQ(50, R().S7);
  // An unknown parameter name fails the companion.
  EXPECT_EQ(kStatusCompanionFailed, Run("AG Cemtra.Agent NOSUCH"));
}

// The dialog counts as open only while its form exists and is loaded.
bool DialogLoaded() {
  const ui::Form* form = ui::Forms().Find("frmCemtraParameter");
  return form != nullptr && form->IsLoaded();
}

TEST_F(ParameterDialogs, AbortingTheCommandEndsTheCompanionAndClosesItsDialog) {
  std::int32_t id = 0;
  ui::OperatorScript op;
  // id is captured by reference and set by Post below, before the loop can show the dialog and run
  // this step.
  op.Add(ui::Do("abort the AG command", [&] { agent_->context_->CommandAbort(id); }))
      .When(ui::FormShown("frmCemtraParameter"));
  id = agent_->Post("AG Cemtra.Agent clearance");
  // The test waits for both the abort step and the dialog's unload, because ending the companion
  // closes the dialog.
  loop_->WaitUntil([&] { return op.Finished() && !DialogLoaded(); }, "the dialog closes");
  EXPECT_EQ(1u, Entries("companion ended").size());
  EXPECT_EQ(1, agent_->enabled_) << "the agent that started it is enabled again";
  // Nothing completes late, and the queue goes on.
  EXPECT_EQ(0, Run("CL"));
  // The aborted command never reports completion, even after a later command runs.
  EXPECT_FALSE(agent_->Completed(id));
  EXPECT_EQ(0u, host_->PendingCommands());
}

}  // namespace
}  // namespace kenvar::sim::testing
