#pragma once
// The target-file scan agent ("Kenvar.VododAzaz") as a scan starts it: the
// simulated host creates it, its wizard shows and waits for the operator.
// The commands that open one of the agent's dialogs on their own
// (scan-report, insert-dcc) open it for this agent from inside the agent's
// wait, as the wizard does, so what they show is what a scan shows; their
// operator then cancels the wizard and the host ends the agent.

#include <memory>
#include <string>

#include "agent/vodod_azaz.h"
#include "sim/host/sim_host.h"
#include "ui/operator_actions.h"

namespace kenvar::app {

struct ScanAgentSession {
  std::shared_ptr<sim::SimHost> host;
  std::shared_ptr<agent::VododAzaz> agent;
};

// A new simulated host with the agent started on it (the loop runs its
// start). Throws kenvar::Error when the agent cannot be created.
ScanAgentSession StartScanAgent(sim::SimHostOptions options);

// "" when the agent's wizard waits for the operator, else why it cannot be
// acted on yet.
std::string WizardBusy(const agent::VododAzaz& agent);

// `act`, taken only while the agent's wizard waits for the operator.
ui::Action WhenWizardWaits(const ScanAgentSession& session, const ui::Action& act);

// The operator's act at the waiting wizard: `control` clicked.
ui::Action AtWaitingWizard(const ScanAgentSession& session, const ui::FormActions& forms,
                           const std::string& control);

}  // namespace kenvar::app
