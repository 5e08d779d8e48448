/*
 * Builds one list of ProgID and creator pairs, then registers or unregisters each of them with
 * host::Factory(). The creators hold the host core only as a weak pointer. Unregistering builds
 * the same list again with an empty core, because it needs only the names.
 */
#include "sim/companions/companion_registry.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "sim/companions/output_agents.h"
#include "sim/companions/parameter_dialog_agent.h"
#include "sim/companions/plot_agents.h"
#include "sim/companions/plot_servers.h"
#include "sim/companions/report_graphics_library.h"

namespace kenvar::sim::companions {
namespace {

using Creator = host::ObjectFactory::Creator;
using Entries = std::vector<std::pair<std::string, Creator>>;

// The creator captures copies of the arguments and builds a new object of T from them each time it
// is called.
template <typename T, typename... Args>
Creator Make(Args... args) {
  return [args...]() -> std::shared_ptr<host::Object> { return std::make_shared<T>(args...); };
}

// The feature names of the best-fit plot servers and plot agents.
constexpr std::pair<const char*, fit::FitKind> kFits[] = {
    {"Plane", fit::FitKind::Plane},       {"Line", fit::FitKind::Line},
    {"Circle", fit::FitKind::Circle},     {"Sphere", fit::FitKind::Sphere},
    {"Cylinder", fit::FitKind::Cylinder}, {"Cone", fit::FitKind::Cone},
    {"Ellipse", fit::FitKind::Ellipse}};

// Eight fixed entries come first; then each of the seven fit kinds adds two more, 22 in all. For
// example, Circle adds "Grafel.PlotCircle" as a FitPlotServer and "Mirvat.PlotCircle" as a
// PlotAgent of kind Fit.
Entries AllEntries(const std::weak_ptr<HostCore>& core) {
  using Kind = PlotAgent::Kind;
  Entries entries = {
      {host::progid::kOutputTo, Make<OutputToAgent>()},
      {host::progid::kWrite, Make<WriteAgent>()},
      {host::progid::kPlotTarget, Make<TargetPlotServer>()},
      {host::progid::kPlotUnknown, Make<UnknownPlotServer>()},
      {host::progid::kReportGraphics, Make<ReportGraphicsLibrary>(core)},
      {host::progid::kMachineDialogs, Make<ParameterDialogAgent>(core)},
      {host::progid::kMirvatPlotTarget,
       Make<PlotAgent>(core, std::string(host::progid::kMirvatPlotTarget), Kind::Target)},
      {host::progid::kMirvatPlotUnknown,
       Make<PlotAgent>(core, std::string(host::progid::kMirvatPlotUnknown), Kind::Unknown)},
  };
  for (const auto& [feature, kind] : kFits) {
    entries.emplace_back(std::string("Grafel.Plot") + feature, Make<FitPlotServer>(kind));
    // The agent's ProgID is also its name, which PlotAgent puts in its errors and its "plot drawn"
    // events.
    const std::string agent = std::string("Mirvat.Plot") + feature;
    entries.emplace_back(
        agent, Make<PlotAgent>(core, agent, Kind::Fit, std::optional<fit::FitKind>(kind)));
  }
  return entries;
}

}  // namespace

void RegisterCompanions(const std::weak_ptr<HostCore>& core) {
  for (auto& [prog_id, creator] : AllEntries(core)) {
    host::Factory().Register(prog_id, std::move(creator));
  }
}

void UnregisterCompanions() {
  // The empty core is never used here, since only the ProgIDs are read.
  for (const auto& entry : AllEntries({})) host::Factory().Unregister(entry.first);
}

}  // namespace kenvar::sim::companions
