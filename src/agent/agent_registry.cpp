#include "agent/agent_registry.h"

#include <memory>

#include "agent/target_report.h"
#include "host/prog_ids.h"

namespace kenvar::agent {

void RegisterAgents(host::ObjectFactory& factory) {
  factory.Register(host::progid::kTargetReport, [] { return std::make_shared<TargetReport>(); });
}

}  // namespace kenvar::agent
