// The target report agent on 100k point pairs: the whole run on the
// simulated host (reading both files, posting every record, the host
// rendering its report), the same run against a host that completes every
// command at once and does nothing else (the agent's own work), and its
// parts: reading the two files and building the records of the pairs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "agent/agent_registry.h"
#include "agent/target_report.h"
#include "agent/target_report_post.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "pointfiles/point_readers.h"
#include "pointfiles/scan_point_store.h"
#include "sim/host/sim_host.h"
#include "tests/agent/fake_host.h"
#include "ui/headless_event_loop.h"
#include "ui/lifetime.h"

namespace kenvar::agent {
namespace {

constexpr int kPairs = 100'000;

struct Files {
  std::string target;
  std::string data;
  std::string command_line;
};

const Files& BenchFiles() {
  static const Files files = [] {
    const auto folder = std::filesystem::temp_directory_path() / "kenvar_bench_agent";
    std::filesystem::create_directories(folder);
    Files f{(folder / "targets.trg").string(), (folder / "scan.csv").string(), {}};
    std::ofstream target(f.target);
    std::ofstream data(f.data);
    target << "MM\n";
    for (int i = 0; i < kPairs; ++i) {
      const double x = i * 0.125;
      target << x << ",12.5," << (i % 100) * 0.01 << ",0,0,1\n";
      data << x << ",12.5," << (i % 100) * 0.01 + ((i % 7) - 3) * 0.001 << "\n";
    }
    f.command_line = f.target + "," + f.data + " /M,0.05,-0.05";
    return f;
  }();
  return files;
}

using testing::FakeCommonData;
using testing::FakeContext;

void CountPairs(benchmark::State& state) {
  state.counters["pairs/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPairs,
                                                 benchmark::Counter::kIsRate);
  state.counters["us/pair"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPairs * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Reading both files, posting every record, the simulated host running them.
void BM_TargetReportOnSimHost(benchmark::State& state) {
  const Files& files = BenchFiles();
  for (auto _ : state) {
    ui::ScopedHeadlessLoop loop;
    const auto host = sim::SimHost::Create();
    RegisterAgents();
    auto agent = std::dynamic_pointer_cast<TargetReport>(
        host->StartAgent(host::progid::kTargetReport, files.command_line));
    loop->WaitUntil([&] { return agent->Ended(); }, "bench: target report");
    benchmark::DoNotOptimize(host->Core().report.Lines().size());
  }
  CountPairs(state);
}

// The same run against a host that only completes: the agent's own work,
// its event-loop waits included.
void BM_TargetReportAgentOnly(benchmark::State& state) {
  const Files& files = BenchFiles();
  host::Factory().Register(host::progid::kCommonData,
                           [] { return std::make_shared<FakeCommonData>(); });
  long posted = 0;
  for (auto _ : state) {
    ui::ScopedHeadlessLoop loop;
    auto agent = std::make_shared<TargetReport>();
    auto context = std::make_shared<FakeContext>(agent);
    context->keep = false;
    if (!agent->Initialize(context, files.command_line).ok) {
      state.SkipWithError("the target report did not start");
      break;
    }
    loop->WaitUntil([&] { return agent->Ended(); }, "bench: target report");
    posted = context->posted;
  }
  state.counters["commands"] = static_cast<double>(posted);
  CountPairs(state);
  host::Factory().Unregister(host::progid::kCommonData);
}

void BM_ReadBothFiles(benchmark::State& state) {
  const Files& files = BenchFiles();
  ui::ScopedHeadlessLoop loop;
  for (auto _ : state) {
    pointfiles::ScanPoints().ClearBeforeRead = true;
    if (!pointfiles::ReadTARGET(files.target, false) ||
        !pointfiles::ReadCSV(files.data, false, false)) {
      state.SkipWithError("the bench files did not read");
    }
  }
  CountPairs(state);
}

void BM_BuildPairRecords(benchmark::State& state) {
  const Files& files = BenchFiles();
  ui::ScopedHeadlessLoop loop;
  pointfiles::ScanPoints().ClearBeforeRead = true;
  if (!pointfiles::ReadTARGET(files.target, false) ||
      !pointfiles::ReadCSV(files.data, false, false)) {
    state.SkipWithError("the bench files did not read");
  }
  const auto& store = pointfiles::ScanPoints();
  for (auto _ : state) {
    for (int pair = 1; pair <= kPairs; ++pair) {
      benchmark::DoNotOptimize(
          PairRecords(PointPair{store.TargetPoints[pair], store.ActualPoints[pair]}));
    }
  }
  CountPairs(state);
}

BENCHMARK(BM_TargetReportOnSimHost)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_TargetReportAgentOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadBothFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPairRecords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kenvar::agent

BENCHMARK_MAIN();
