// Whole scans on the simulated host, headless (the machine's moves take no
// wall time on the headless loop's clock), run exactly as `kenvar scan`
// runs them: the real agent and wizard, an operator who walks the pages,
// Play to the end of the list, the finish.
// - BM_TargetScan/N: a target-file scan of N targets on the table top,
//   finished with the target scan report; time per target.
// - BM_HostAlone/N: the same command list posted by a bare agent as the
//   scan agent posts it (per touch "QP", the approach move and "WM XI0",
//   the touch, the retract and "WM XI0"), waiting for each; the host's own
//   time per target. BM_TargetScan less BM_HostAlone is what the agent and
//   the wizard add per target.
// - BM_UnknownScan/N: an unknown-contour scan of N increments along the
//   table top; time per touch, beside BM_HostAloneUnknown/N.
// - BM_EditorMemory/N: the heap the motion editor holds for a list of N
//   target touches (bytes in use after loading, less before).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "runner/command_line_agent.h"
#include "host/agent.h"
#include "host/context.h"
#include "host/feature_library.h"
#include "platform/host_directories.h"
#include "platform/paths.h"
#include "scan_command.h"
#include "sim/feature/command_list_builder.h"
#include "sim/host/sim_host.h"
#include "ui/headless_event_loop.h"
#include "wizard/frm_vodod_azaz.h"

namespace kenvar::app {
namespace {

// Clearance 5 mm plus the 2 mm tip's radius: where the host starts a touch.
constexpr double kApproach = 6;
constexpr double kPitch = 0.5;
constexpr int kRowLength = 400;

std::filesystem::path BenchFolder() {
  const auto folder = std::filesystem::temp_directory_path() / "kenvar-scan-bench";
  std::filesystem::create_directories(folder / "run");
  return folder;
}

// Keeps the user's settings and folders out of it.
void IsolateSettings() {
  const auto folder = BenchFolder();
  ::setenv("KENVAR_REGISTRY", (folder / "registry.ini").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
}

// N targets on the table top (Z 0, straight up), in rows clear of the
// sphere, cylinder and cone of the default part.
std::string TableTargets(int count) {
  const auto path = BenchFolder() / ("table_" + std::to_string(count) + ".trg");
  if (std::filesystem::exists(path)) return path.string();
  std::ofstream out(path);
  out << "MM\n";
  for (int i = 0; i < count; ++i) {
    const double x = 400 + kPitch * (i % kRowLength);
    const double y = -100 + kPitch * (i / kRowLength);
    out << x << ',' << y << ",0,0,0,1\n";
  }
  return path.string();
}

// Seconds per item, in microseconds, over every iteration.
void PerItem(benchmark::State& state, const char* name, int items) {
  state.counters[name] = benchmark::Counter(
      static_cast<double>(items) * 1e-6 * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void CheckRun(benchmark::State& state, const ScenarioResult& result) {
  if (!result.Ok()) state.SkipWithError(result.failures.front().c_str());
}

void BM_TargetScan(benchmark::State& state) {
  IsolateSettings();
  const int targets = static_cast<int>(state.range(0));
  ScanOptions options;
  options.targets = TableTargets(targets);
  options.output = (BenchFolder() / "table_scan.csv").string();
  for (auto _ : state) CheckRun(state, RunScenario(ScanScenario(options)));
  PerItem(state, "us_per_target", targets);
}
BENCHMARK(BM_TargetScan)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

void BM_UnknownScan(benchmark::State& state) {
  IsolateSettings();
  const int touches = static_cast<int>(state.range(0));
  ScanOptions options;
  options.kind = ScanKind::kUnknown;
  options.start = {"400", "-200", "0"};
  options.normal = {"0", "0", "1"};
  options.end = {std::to_string(400 + kPitch * (touches - 1)), "-200", "0"};
  options.increment = std::to_string(kPitch);
  options.output = (BenchFolder() / "edge_scan.csv").string();
  for (auto _ : state) CheckRun(state, RunScenario(ScanScenario(options)));
  PerItem(state, "us_per_touch", touches);
}
BENCHMARK(BM_UnknownScan)->Arg(10'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The host alone: the list the library builds, posted as the scan agent
// posts it, each command waited for.
double HostAloneSeconds(const host::FeatureSettings& settings, bool target_scan) {
  ui::HeadlessEventLoop::Budget budget;
  budget.quiet_events = std::numeric_limits<std::uint64_t>::max();
  budget.quiet_time = ui::Duration::max();
  const ui::ScopedHeadlessLoop loop(budget);
  auto sim_host = sim::SimHost::Create();
  auto agent = std::make_shared<runner::CommandLineAgent>("bench");
  const auto context = sim_host->Attach(agent);
  const auto list = sim::BuildCommandList(settings, {kApproach, target_scan});
  const auto post = [&](const host::Command& command) {
    const auto id = context->CommandPost(command, true, false);
    loop->WaitUntil([&] { return agent->last_completed_ == id; }, "bench: the host");
  };
  const auto start = std::chrono::steady_clock::now();
  for (const auto& record : list.records) {
    if ((record.flags & host::kRecordSendable) == 0) continue;
    if ((record.flags & host::kRecordEditorItem) != 0) post(host::Command("QP"));
    post((record.flags & host::kRecordPoint) != 0 ? host::Command(record.text)
                                                  : host::Command::List({record.text, "WM XI0"}));
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_HostAlone(benchmark::State& state) {
  IsolateSettings();
  const int targets = static_cast<int>(state.range(0));
  host::FeatureSettings settings;
  settings.target_file = TableTargets(targets);
  for (auto _ : state) state.SetIterationTime(HostAloneSeconds(settings, true));
  PerItem(state, "us_per_target", targets);
}
BENCHMARK(BM_HostAlone)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_HostAloneUnknown(benchmark::State& state) {
  IsolateSettings();
  const int touches = static_cast<int>(state.range(0));
  host::FeatureSettings settings;
  settings.first_position = {400, -200, 0};
  settings.second_position = {400 + kPitch * (touches - 1), -200, 0};
  settings.surface_normal = {0, 0, 1};
  settings.direction_vector = {1, 0, 0};
  settings.dep_ind_axis = "XY";
  settings.dist_touch = kPitch;
  for (auto _ : state) state.SetIterationTime(HostAloneSeconds(settings, false));
  PerItem(state, "us_per_touch", touches);
}
BENCHMARK(BM_HostAloneUnknown)
    ->Arg(10'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_EditorMemory(benchmark::State& state) {
  const ui::ScopedHeadlessLoop loop;
  const int targets = static_cast<int>(state.range(0));
  double bytes = 0;
  for (auto _ : state) {
    const auto before = mallinfo2().uordblks;
    auto form = wizard::CreateTargetWizard();
    form->MEClearList();
    for (int i = 0; i < targets; ++i) {
      const double x = 400 + kPitch * (i % kRowLength);
      const double y = -100 + kPitch * (i / kRowLength);
      form->MEAddItem(std::to_string(3 * i + 2),
                      "VT " + std::to_string(x) + "," + std::to_string(y) + ",0,0,0,1,NV");
    }
    form->MEAddItem("END", "End of command list", "END");
    bytes = static_cast<double>(mallinfo2().uordblks - before);
    benchmark::DoNotOptimize(form);
  }
  state.counters["editor_MB"] = bytes / (1024.0 * 1024.0);
  state.counters["bytes_per_target"] = bytes / targets;
}
BENCHMARK(BM_EditorMemory)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kenvar::app

BENCHMARK_MAIN();
