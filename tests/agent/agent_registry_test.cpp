// Registering Kenvar's agents gives each scan agent its real wizard window.
#include "agent/agent_registry.h"

#include <gtest/gtest.h>

#include "agent/measure.h"
#include "agent/scan_agent_base.h"
#include "agent/vodod_azaz.h"
#include "support/headless_test.h"
#include "wizard/frm_unknown.h"
#include "wizard/frm_vodod_azaz.h"

namespace kenvar::agent {
namespace {

// Runs each test with a headless event loop.
class AgentRegistry : public ui::HeadlessLoopTest {};

TEST_F(AgentRegistry, EachScanAgentGetsItsOwnWizard) {
  // Both entries are cleared first, so the check sees what RegisterAgents itself installs.
  UnregisterWizardForm(kWizardVododAzaz);
  UnregisterWizardForm(kWizardUnknown);
  RegisterAgents();
  const auto target = CreateWizardForm(kWizardVododAzaz);
  const auto unknown = CreateWizardForm(kWizardUnknown);
  EXPECT_NE(nullptr, dynamic_cast<wizard::FrmVododAzaz*>(target.get()));
  // ASSERT rather than EXPECT, because the next line dereferences unknown.
  ASSERT_NE(nullptr, dynamic_cast<wizard::FrmUnknown*>(unknown.get()));
  // The window's name equals the wizard identifier it was registered under.
  EXPECT_EQ(kWizardUnknown, unknown->Window().Name());
}

}  // namespace
}  // namespace kenvar::agent
