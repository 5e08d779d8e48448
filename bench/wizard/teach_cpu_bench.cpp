// The CPU a probe teach costs while it waits for the operator to move the
// probe away, under the desktop's Qt loop and the simulated host: the point
// is taken at once, the probe stays on the surface for two seconds, then
// moves away and the teach ends.
#include <benchmark/benchmark.h>

#include <ctime>

#include "i18n/string_resources.h"
#include "sim/host/sim_host.h"
#include "tests/wizard/wizard_test_agent.h"
#include "wizard/frm_vodod_azaz.h"
#include "wizard/host_commands.h"

namespace {

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void BM_TeachWaitingForTheOperator(benchmark::State& state) {
  constexpr double kWaitSeconds = 2.0;
  for (auto _ : state) {
    auto host = kenvar::sim::SimHost::Create(
        {.part = kenvar::sim::ParsePart("plane:0,0,0,0,0,1;noise:0"), .install_defaults = false});
    auto agent = std::make_shared<kenvar::wizard::testing::WizardTestAgent>();
    if (!agent->Initialize(host->Attach(agent), "/NOCODE").ok) {
      state.SkipWithError("the wizard's agent did not start");
      break;
    }
    auto form = kenvar::wizard::CreateTargetWizard();
    agent->form_ = form;
    form->Initialize(*agent, 1033);
    host->OperatorTakePoint();
    kenvar::ui::Loop().StartTimer(std::chrono::milliseconds(static_cast<int>(kWaitSeconds * 1000)),
                                  false, [&host] { host->OperatorRetract(5); });
    const double cpu_before = ProcessCpuSeconds();
    const auto taught = kenvar::wizard::TeachPoint(*form, "Start point");
    const double cpu = ProcessCpuSeconds() - cpu_before;
    if (!taught) state.SkipWithError("the teach ended without a point");
    state.counters["cpu_percent_of_a_core"] = cpu / kWaitSeconds * 100.0;
    state.counters["position_polls"] = static_cast<double>(
        std::count(agent->sent_.begin(), agent->sent_.end(), std::string("IM")));
    agent->Terminate();
  }
}
BENCHMARK(BM_TeachWaitingForTheOperator)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
