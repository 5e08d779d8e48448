// Building the measuring command list of a target-file scan: reading the
// target file and making three records a target. `bytes_per_record` is the
// heap the built list holds, per record.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <filesystem>

#include "sim/feature/command_list_builder.h"
#include "sim/feature/feature_library_object.h"
#include "sim/output/scan_writers.h"

namespace {

using namespace kenvar::sim;

void BM_MakeCommandListTargets(benchmark::State& state) {
  char pattern[] = "/tmp/kenvar_bench_XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  output::ScanPoints targets;
  for (long n = 0; n < state.range(0); ++n) {
    targets.push_back({0.01 * static_cast<double>(n), 5.25, 0.125, 0, 0, 1});
  }
  output::WriteTarget(dir / "targets.trg", targets, output::LengthUnit::Millimetre);
  auto core = std::make_shared<HostCore>(MachineSettings{}, Part{});
  FeatureLibraryObject fmc(core);
  fmc.SetTargetFile((dir / "targets.trg").string());
  fmc.SettmpScanDataFile((dir / "tmpScanData.csv").string());
  double held = 0;
  for (auto _ : state) {
    fmc.NewFeature(kFeatureTargetScan);
    const auto before = mallinfo2().uordblks;
    if (fmc.MakeCommandList(0) != 0) state.SkipWithError("no list");
    held = static_cast<double>(mallinfo2().uordblks - before);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // Three records a target, and the solve marker.
  state.counters["bytes_per_record"] = held / static_cast<double>(3 * state.range(0) + 1);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MakeCommandListTargets)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
