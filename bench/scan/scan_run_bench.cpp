// Whole scans on the simulated host, headless (the machine's moves take no
// wall time on the headless loop's clock), run exactly as `kenvar scan`
// runs them: the real agent and wizard, an operator who walks the pages,
// Play to the end of the list, the finish.
// - BM_TargetScan/N: a target-file scan of N targets on the table top,
//   finished with the target scan report; time per target. It counts
//   everything `kenvar scan target` does: the runner, its operator script
//   and transcript, the wizard, the agent, the host and the finish.
// - BM_HostAlone/N: the same command list posted by a bare agent as the
//   scan agent posts it (per touch "QP", the approach move and "WM XI0",
//   the touch, the retract and "WM XI0"), waiting for each, with the run's
//   scan data file written; the host's own time per target. The agent's and
//   the wizard's own share is measured by BM_PlayTargets (play_bench.cpp).
// - BM_UnknownScan/N: an unknown-contour scan of N increments along the
//   table top; time per touch, beside BM_HostAloneUnknown/N.
// - BM_KenvarScanTarget/N: the `kenvar scan target` program itself on N
//   targets (its own process, the report printed to /dev/null); wall and
//   CPU time per target and its peak resident memory, beside BM_HostAlone/N.
//   $KENVAR_BINARY runs another build of kenvar for a side-by-side figure.
// - BM_SoftProbeUnknown/<format>: an unknown-contour scan with the soft
//   probe through the wizard (Advanced, the Scan tab, soft probe, the number
//   of targets at the wizard's most, 600, along the tracking direction +Y),
//   finished with the output file in each format; time per touch.
// - BM_EditorMemory/N: the heap the motion editor holds for a list of N
//   target touches (bytes in use after loading, less before).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "scan_bench_support.h"
#include "scan_command.h"
#include "ui/headless_event_loop.h"
#include "wizard/frm_vodod_azaz.h"

namespace kenvar::app::bench {
namespace {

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

void BM_KenvarScanTarget(benchmark::State& state) {
  IsolateSettings();
  const int targets = static_cast<int>(state.range(0));
  const std::vector<std::string> args{"scan",      "target",
                                      "--targets", TableTargets(targets),
                                      "--output",  (BenchFolder() / "program_scan.csv").string()};
  kenvar::bench::ProgramRun run;
  for (auto _ : state) {
    run = kenvar::bench::RunProgram(kenvar::bench::KenvarBinary(), args);
    if (run.exit_status != 0) state.SkipWithError("kenvar scan target failed");
    state.SetIterationTime(run.wall_seconds);
  }
  PerItemOf(state, "us_per_target", run.wall_seconds, targets);
  PerItemOf(state, "cpu_us_per_target", run.cpu_seconds, targets);
  state.counters["peak_rss_MB"] = run.peak_rss_bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_KenvarScanTarget)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_UnknownScan(benchmark::State& state) {
  IsolateSettings();
  const int touches = static_cast<int>(state.range(0));
  ScanOptions options;
  options.kind = ScanKind::kUnknown;
  options.start = {std::to_string(kEdgeStartX), "-200", "0"};
  options.normal = {"0", "0", "1"};
  options.end = {std::to_string(kEdgeStartX + kEdgePitch * (touches - 1)), "-200", "0"};
  options.increment = std::to_string(kEdgePitch);
  options.output = (BenchFolder() / "edge_scan.csv").string();
  for (auto _ : state) CheckRun(state, RunScenario(ScanScenario(options)));
  PerItem(state, "us_per_touch", touches);
}
BENCHMARK(BM_UnknownScan)->Arg(10'000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The wizard takes at most this many targets with the soft probe.
constexpr int kSoftProbeTouches = 600;

void BM_SoftProbeUnknown(benchmark::State& state, const char* output_name) {
  IsolateSettings();
  ScanOptions options;
  options.kind = ScanKind::kUnknown;
  options.soft_probe = true;
  options.count = std::to_string(kSoftProbeTouches);
  options.start = {std::to_string(kEdgeStartX), "-200", "0"};
  options.normal = {"0", "0", "1"};
  // Along +Y, the soft probe's tracking direction the wizard leaves.
  options.end = {std::to_string(kEdgeStartX),
                 std::to_string(-200 + kEdgePitch * (kSoftProbeTouches - 1)), "0"};
  options.increment = std::to_string(kEdgePitch);
  options.output = (BenchFolder() / output_name).string();
  if (options.output.ends_with(".dat")) options.qdata = {{"PART", "1", "2.5"}};
  for (auto _ : state) CheckRun(state, RunScenario(ScanScenario(options)));
  PerItem(state, "us_per_touch", kSoftProbeTouches);
}
BENCHMARK_CAPTURE(BM_SoftProbeUnknown, Csv, "soft.csv")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftProbeUnknown, Dxf, "soft.dxf")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftProbeUnknown, Iges, "soft.igs")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftProbeUnknown, Cadl, "soft.cdl")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftProbeUnknown, QData, "soft.dat")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_HostAlone(benchmark::State& state) {
  IsolateSettings();
  const int targets = static_cast<int>(state.range(0));
  host::FeatureSettings settings;
  settings.target_file = TableTargets(targets);
  for (auto _ : state) state.SetIterationTime(HostAlone(settings, true).wall);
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
  for (auto _ : state) state.SetIterationTime(HostAlone(TableEdge(touches), false).wall);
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
}  // namespace kenvar::app::bench

BENCHMARK_MAIN();
