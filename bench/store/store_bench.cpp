// The results database on both engines side by side: storing one run of
// 100k measured points (aim: under 1 s on SQLite), and a characteristic's
// trend with its statistics over 10k stored runs (aim: under 100 ms).
// PostgreSQL runs on a private server the benchmark starts (as the tests
// do); its figures are skipped when the server's programs are missing.
// Wall-clock times: the work of a PostgreSQL server is in another process,
// whose CPU time per iteration is the counter server_cpu_ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "results/last_results.h"
#include "store/results_store.h"
#include "store/run_rows.h"
#include "store/trend_statistics.h"
#include "support/postgres_server.h"

namespace {

using namespace kenvar;

constexpr long kPoints = 100000;
constexpr int kRuns = 10000;
constexpr int kTargetsPerRun = 10;

// A fresh database of the engine (arg 0 SQLite, 1 PostgreSQL); "" and the
// benchmark skipped when there is no PostgreSQL server.
std::string FreshDatabase(benchmark::State& state, const char* name) {
  if (state.range(0) == 0) {
    const auto folder = std::filesystem::temp_directory_path() / "kenvar-store-bench";
    std::filesystem::create_directories(folder);
    const auto file = folder / name;
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + end);
    return "sqlite:" + file.string();
  }
  std::string why;
  testing::PostgresServer* server = testing::PostgresServer::Shared(why);
  if (server == nullptr) {
    state.SkipWithError(why.c_str());
    return {};
  }
  return server->NewDatabase();
}

// The CPU time the PostgreSQL server process of this connection has used
// (on a loaded machine its wall-clock time says little); 0 for SQLite.
double ServerCpuSeconds(store::Connection& connection) {
  if (connection.Kind() != store::Engine::kPostgres) return 0;
  const auto pid = store::AsInteger(connection.Run("SELECT pg_backend_pid()").at(0).at(0));
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i >= 14) ticks += std::stod(field);  // utime, stime
  }
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The server's CPU time per iteration as a counter, for PostgreSQL.
class ServerCpu {
 public:
  ServerCpu(benchmark::State& state, store::Connection& connection)
      : state_(state), connection_(connection), start_(ServerCpuSeconds(connection)) {}
  ~ServerCpu() {
    if (connection_.Kind() != store::Engine::kPostgres || state_.iterations() == 0) return;
    state_.counters["server_cpu_ms"] =
        1000 * (ServerCpuSeconds(connection_) - start_) / static_cast<double>(state_.iterations());
  }

 private:
  benchmark::State& state_;
  store::Connection& connection_;
  double start_;
};

results::RunResults ScanOfPoints(long count) {
  results::RunResults run;
  run.kind = results::RunKind::kUnknownScan;
  run.run = results::NewRunInfo();
  run.run.agent = "Ulmaro.Measure";
  run.run.part = "Ring";
  run.points.reserve(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    const double angle = 6.283185307179586 * static_cast<double>(i) / static_cast<double>(count);
    run.points.push_back({200 + 50 * std::cos(angle), 100 + 50 * std::sin(angle), 20.0001});
  }
  return run;
}

void StoreRunOf100kPoints(benchmark::State& state) {
  const std::string url = FreshDatabase(state, "points.sqlite");
  if (url.empty()) return;
  auto store = store::ResultsStore::Open(url);
  results::RunResults run = ScanOfPoints(kPoints);
  const ServerCpu server(state, store->Database());
  for (auto _ : state) {
    run.run.id = results::NewRunInfo().id;
    store->Store(run);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(StoreRunOf100kPoints)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("postgres")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 10k target scans of ten targets each, stored in one transaction (the
// setup, not measured).
void FillRuns(store::ResultsStore& store) {
  store::WriteTransaction transaction(store.Database());
  for (int i = 0; i < kRuns; ++i) {
    results::RunResults run;
    run.run = results::NewRunInfo();
    run.run.time = fmt::format("2026-{:02}-{:02}T{:02}:{:02}:00", 1 + i / 1000 % 12,
                               1 + i / 40 % 28, i / 60 % 24, i % 60);
    run.run.part = i % 2 == 0 ? "Bracket" : "Flange";
    for (int t = 1; t <= kTargetsPerRun; ++t) {
      const double deviation = 0.01 * std::sin(0.1 * i + t);
      run.pairs.push_back(
          {t, {220, 100, 20}, {1, 0, 0}, {220 + deviation, 100, 20}, deviation, 0.05, 0.05, 0});
    }
    store::InsertRun(store.Database(), run);
  }
  transaction.Commit();
}

void TrendOver10kRuns(benchmark::State& state) {
  const std::string url = FreshDatabase(state, "trend.sqlite");
  if (url.empty()) return;
  auto store = store::ResultsStore::Open(url);
  FillRuns(*store);
  const ServerCpu server(state, store->Database());
  for (auto _ : state) {
    const auto samples = store->Trend("7 DS", std::nullopt, std::nullopt);
    std::vector<double> values;
    values.reserve(samples.size());
    for (const auto& sample : samples) values.push_back(sample.deviation);
    benchmark::DoNotOptimize(store::ComputeTrendStatistics(values, -0.05, 0.05));
    if (samples.size() != kRuns) state.SkipWithError("a run is missing from the trend");
  }
}
BENCHMARK(TrendOver10kRuns)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("postgres")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
