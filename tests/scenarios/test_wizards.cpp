// The tests' own wizard form (window "frmTestWizard" with cmdNext, cmdBack,
// cmdCancel), whose target file is the four-point sample of the test data:
// scenarios with "wizard_stand_in": "frmTestWizard" run the scan agents
// with it instead of their real wizards.
#include "tests/agent/test_wizard_form.h"

namespace kenvar::agent::testing {
namespace {

const bool registered = [] {
  TestWizardForm::RegisterFor("frmTestWizard");
  TestWizardForm::DefaultTargetFile() =
      std::string(KENVAR_TEST_DATA_DIR) + "/agent/four_targets.trg";
  return true;
}();

}  // namespace
}  // namespace kenvar::agent::testing
