/*
 * Starts the scan agent on a new simulated host and gates operator actions on its wizard waiting
 * for the operator. StartScanAgent registers the agents, starts one by prog id and casts it to
 * VododAzaz. WhenWizardWaits wraps an action's blocker with WizardBusy, and AtWaitingWizard
 * applies that to a click on the agent's wizard form.
 */
#include "scan_agent_session.h"

#include "agent/agent_registry.h"
#include "host/prog_ids.h"
#include "platform/error.h"

namespace kenvar::app {

ScanAgentSession StartScanAgent(sim::SimHostOptions options) {
  agent::RegisterAgents();
  ScanAgentSession session;
  session.host = sim::SimHost::Create(std::move(options));
  session.agent = std::dynamic_pointer_cast<agent::VododAzaz>(
      session.host->StartAgent(host::progid::kVododAzaz, ""));
  // A start that returns no agent, or one of another type, fails the cast and throws.
  if (!session.agent) throw Error(5000, "kenvar", "the scan agent could not be created");
  return session;
}

std::string WizardBusy(const agent::VododAzaz& agent) {
  if (agent.Terminating()) return "the scan agent has ended";
  return agent.WaitingForOperator() ? "" : "the scan agent's wizard is busy";
}

ui::Action WhenWizardWaits(const ScanAgentSession& session, const ui::Action& act) {
  return {act.what,
          [agent = session.agent, blocker = act.blocker] {
            const std::string busy = WizardBusy(*agent);
            return busy.empty() ? blocker() : busy;
          },
          act.perform};
}

ui::Action AtWaitingWizard(const ScanAgentSession& session, const ui::FormActions& forms,
                           const std::string& control) {
  return WhenWizardWaits(session, forms.Click({agent::kWizardVododAzaz, control}));
}

}  // namespace kenvar::app
