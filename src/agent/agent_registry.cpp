/*
 * Maps Kenvar's agent ProgIDs to their constructors and registers a creator for each with the
 * host's object factory. Before that, it makes sure the wizard windows and the insert dialog have
 * their real defaults.
 */
#include "agent/agent_registry.h"

#include "agent/form_dcc_insert_dialog.h"
#include "agent/measure.h"
#include "agent/scan_agent_base.h"
#include "agent/target_report.h"
#include "agent/vodod_azaz.h"
#include "host/prog_ids.h"
#include "platform/text_util.h"
#include "wizard/frm_unknown.h"
#include "wizard/frm_vodod_azaz.h"

namespace kenvar::agent {

std::shared_ptr<host::Agent> CreateAgent(const std::string& prog_id) {
  // Case is ignored. The target report is constructed directly, while the other two go through
  // their own Create functions.
  if (platform::EqualsIgnoreCase(prog_id, host::progid::kTargetReport)) {
    return std::make_shared<TargetReport>();
  }
  if (platform::EqualsIgnoreCase(prog_id, host::progid::kVododAzaz)) return VododAzaz::Create();
  if (platform::EqualsIgnoreCase(prog_id, host::progid::kMeasure)) return Measure::Create();
  return nullptr;
}

void RegisterAgents(host::ObjectFactory& factory) {
  // The real windows the scan agents open, unless a test registered its own.
  RegisterWizardFormIfNone(kWizardVododAzaz, [] { return wizard::CreateTargetWizard(); });
  RegisterWizardFormIfNone(kWizardUnknown, [] { return wizard::CreateUnknownWizard(); });
  RegisterInsertDialogIfNone(CreateFormDccInsertDialog);
  for (const char* prog_id :
       {host::progid::kTargetReport, host::progid::kVododAzaz, host::progid::kMeasure}) {
    // Each creator captures its ProgID pointer and calls CreateAgent whenever the factory asks, so
    // the lookup runs at each creation.
    factory.Register(prog_id, [prog_id] { return CreateAgent(prog_id); });
  }
}

}  // namespace kenvar::agent
