// Exporting a large target scan's results: 100k pairs written as QIF, CSV
// and JSON, against writing the same numbers (each pair's target number,
// nominal point and direction, actual point, deviation and tolerances) as
// plain CSV lines. Every file is written the same way (a temporary file
// flushed to disk and renamed). Aim: each export within 2× the plain CSV.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "platform/locked_file_update.h"
#include "results/last_results.h"
#include "results/results_file.h"

namespace {

using namespace kenvar;

// A ring of `count` targets with actual points a little off them.
results::RunResults RingRun(long count) {
  results::RunResults run;
  run.run = results::NewRunInfo();
  run.run.agent = "Kenvar.VododAzaz";
  run.run.part = "Ring";
  run.pairs.reserve(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    const double angle = 6.283185307179586 * static_cast<double>(i) / static_cast<double>(count);
    const double c = std::cos(angle), s = std::sin(angle);
    const double deviation = 0.03 * std::sin(17.0 * angle);
    results::TargetPair pair;
    pair.target = static_cast<int>(i + 1);
    pair.nominal = {200 + 50 * c, 100 + 50 * s, 20};
    pair.direction = {c, s, 0};
    pair.actual = {pair.nominal[0] + deviation * c, pair.nominal[1] + deviation * s, 20.0001};
    pair.deviation = deviation;
    pair.plus_tol = 0.02;
    pair.minus_tol = 0.02;
    pair.excess = deviation > 0.02 ? deviation - 0.02 : deviation < -0.02 ? deviation + 0.02 : 0;
    run.pairs.push_back(pair);
  }
  return run;
}

std::string BenchFile(const char* name) {
  const auto folder = std::filesystem::temp_directory_path() / "kenvar-results-bench";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

std::string PlainCsv(const results::RunResults& run) {
  std::string out;
  auto it = std::back_inserter(out);
  for (const auto& p : run.pairs) {
    fmt::format_to(it, "{},{},{},{},{},{},{},{},{},{},{},{},{}\n", p.target, p.nominal[0],
                   p.nominal[1], p.nominal[2], p.direction[0], p.direction[1], p.direction[2],
                   p.actual[0], p.actual[1], p.actual[2], p.deviation, p.plus_tol, p.minus_tol);
  }
  return out;
}

void BM_PlainCsv(benchmark::State& state) {
  const results::RunResults run = RingRun(state.range(0));
  const std::string path = BenchFile("plain.csv");
  for (auto _ : state) {
    const std::string error = platform::ReplaceFileAtomically(path, PlainCsv(run));
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  state.SetComplexityN(state.range(0));
}

void Export(benchmark::State& state, const char* name) {
  const results::RunResults run = RingRun(state.range(0));
  const std::string path = BenchFile(name);
  std::filesystem::remove(path);
  for (auto _ : state) {
    const std::string error = results::WriteResultsFile(path, run);
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  state.SetComplexityN(state.range(0));
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

// The QIF export's two halves: building the document's text, and writing a
// text of its size to the file.
void BM_QifTextOnly(benchmark::State& state) {
  const results::RunResults run = RingRun(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(results::QifText(run));
  state.SetComplexityN(state.range(0));
}

void BM_QifFileWriteOnly(benchmark::State& state) {
  const std::string text = results::QifText(RingRun(state.range(0)));
  const std::string path = BenchFile("written.qif");
  for (auto _ : state) {
    const std::string error = platform::ReplaceFileAtomically(path, text);
    if (!error.empty()) state.SkipWithError(error.c_str());
  }
  state.SetComplexityN(state.range(0));
}

void BM_ExportQif(benchmark::State& state) {
  Export(state, "results.qif");
}
void BM_ExportCsv(benchmark::State& state) {
  Export(state, "results.csv");
}
void BM_ExportJson(benchmark::State& state) {
  Export(state, "results.json");
}

#define RESULTS_BENCHMARK(name) \
  BENCHMARK(name)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)

RESULTS_BENCHMARK(BM_PlainCsv);
RESULTS_BENCHMARK(BM_ExportQif);
RESULTS_BENCHMARK(BM_QifTextOnly);
RESULTS_BENCHMARK(BM_QifFileWriteOnly);
RESULTS_BENCHMARK(BM_ExportCsv);
RESULTS_BENCHMARK(BM_ExportJson);

}  // namespace

BENCHMARK_MAIN();
