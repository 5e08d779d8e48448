#include "agent/agent_registry.h"

#include "agent/target_report.h"
#include "host/prog_ids.h"
#include "platform/text_util.h"

namespace kenvar::agent {

std::shared_ptr<host::Agent> CreateAgent(const std::string& prog_id) {
  if (platform::EqualsIgnoreCase(prog_id, host::progid::kTargetReport)) {
    return std::make_shared<TargetReport>();
  }
  return nullptr;
}

void RegisterAgents(host::ObjectFactory& factory) {
  factory.Register(host::progid::kTargetReport,
                   [] { return CreateAgent(host::progid::kTargetReport); });
}

}  // namespace kenvar::agent
