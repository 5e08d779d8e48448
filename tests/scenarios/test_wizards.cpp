// The scan agents' scenarios run with the tests' own wizard form (window
// "frmTestWizard" with cmdNext, cmdBack, cmdCancel), whose target file is
// the four-point sample of the test data.
#include "agent/measure.h"
#include "agent/vodod_azaz.h"
#include "tests/agent/test_wizard_form.h"

namespace kenvar::agent::testing {
namespace {

const bool registered = [] {
  TestWizardForm::RegisterFor(kWizardVododAzaz);
  TestWizardForm::RegisterFor(kWizardUnknown);
  TestWizardForm::DefaultTargetFile() =
      std::string(KENVAR_TEST_DATA_DIR) + "/agent/four_targets.trg";
  return true;
}();

}  // namespace
}  // namespace kenvar::agent::testing
