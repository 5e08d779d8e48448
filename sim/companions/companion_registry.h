#pragma once
// Registers the simulated host's companion agents and plot servers with
// host::Factory() by ProgID while a simulated host runs.

namespace kenvar::sim::companions {

void RegisterCompanions();
void UnregisterCompanions();

}  // namespace kenvar::sim::companions
