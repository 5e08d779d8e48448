#pragma once
// Registers the simulated host's companion agents, plot servers and report
// graphics library with host::Factory() by ProgID while a simulated host runs.

#include <memory>

namespace kenvar::sim {
struct HostCore;
}

namespace kenvar::sim::companions {

void RegisterCompanions(const std::weak_ptr<HostCore>& core);
void UnregisterCompanions();

}  // namespace kenvar::sim::companions
