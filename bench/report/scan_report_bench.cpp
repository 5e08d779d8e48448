// The target scan report's work on a large run: read the target and actual
// files, pair them and fill the result list (four rows a pair), fill it
// again after a tolerance edit, and read every row's texts once (as a
// printout or a scroll through the whole list does; the list makes a row's
// texts only when it is read). Aim: 100k pairs under 0.3 s each, growing
// linearly.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/number_locale.h"
#include "pointfiles/list_extremes.h"
#include "pointfiles/point_rows.h"
#include "report/result_list.h"
#include "ui/controls/list_view.h"
#include "ui/form.h"
#include "ui/headless_event_loop.h"

namespace {

using namespace kenvar;

struct RunFiles {
  std::string target;
  std::string actual;
};

// A ring of `pairs` targets and actual points a little off them.
RunFiles WriteRun(long pairs) {
  const auto folder = std::filesystem::temp_directory_path() / "kenvar-report-bench";
  std::filesystem::create_directories(folder);
  RunFiles files{(folder / ("t" + std::to_string(pairs) + ".trg")).string(),
                 (folder / ("a" + std::to_string(pairs) + ".csv")).string()};
  if (std::filesystem::exists(files.actual)) return files;
  std::ofstream target(files.target);
  std::ofstream actual(files.actual);
  target << "MM\n";
  char line[160];
  for (long i = 0; i < pairs; ++i) {
    const double angle = 6.283185307179586 * static_cast<double>(i) / static_cast<double>(pairs);
    const double c = std::cos(angle), s = std::sin(angle);
    const double off = 0.001 * static_cast<double>(i % 97 - 48);
    std::snprintf(line, sizeof line, "%.4f,%.4f,%.4f,%.6f,%.6f,0\n", 100 * c, 100 * s,
                  0.01 * static_cast<double>(i % 10), c, s);
    target << line;
    std::snprintf(line, sizeof line, "%.4f,%.4f,%.4f\n", (100 + off) * c, (100 + off) * s,
                  0.01 * static_cast<double>(i % 10));
    actual << line;
  }
  return files;
}

struct ResultListHost {
  ui::ScopedHeadlessLoop loop;
  std::shared_ptr<ui::Form> form = std::make_shared<ui::Form>("frmBench");
  ui::ListView& list = form->Add<ui::ListView>("lvwOutput");
};

// The list filled with pairs 1..pairs of the point store.
void Fill(ui::ListView& list, std::int32_t pairs, const report::Tolerances& tolerances) {
  report::FillResultList(list,
                         std::make_shared<const std::vector<results::TargetPair>>(
                             report::ComparedPairs(pairs, tolerances)),
                         tolerances, "0.0000");
}

std::int32_t ReadPairs(const RunFiles& files) {
  const auto targets = pointfiles::ReadTargetRows(files.target, false);
  const auto actuals =
      pointfiles::ReadActualRows(pointfiles::PointFormat::kCsv, files.actual, false, false);
  return static_cast<std::int32_t>(pointfiles::MinOfList(targets.rows, actuals.rows));
}

void BM_ReadPairAndFill(benchmark::State& state) {
  const platform::ScopedNumberLocale locale('.');
  const RunFiles files = WriteRun(state.range(0));
  ResultListHost host;
  for (auto _ : state) {
    const std::int32_t pairs = ReadPairs(files);
    Fill(host.list, pairs, {0.02, 0.02});
    benchmark::DoNotOptimize(host.list.Count());
  }
  state.SetComplexityN(state.range(0));
  state.counters["rows"] = host.list.Count();
}

void BM_ReadEveryRow(benchmark::State& state) {
  const platform::ScopedNumberLocale locale('.');
  const RunFiles files = WriteRun(state.range(0));
  ResultListHost host;
  Fill(host.list, ReadPairs(files), {0.02, 0.02});
  for (auto _ : state) {
    std::size_t characters = 0;
    for (int row = 1; row <= host.list.Count(); ++row) {
      for (int column = 0; column <= 4; ++column) {
        characters += host.list.RowText(row, column).size();
      }
    }
    benchmark::DoNotOptimize(characters);
  }
  state.SetComplexityN(state.range(0));
}

void BM_RefillAfterToleranceEdit(benchmark::State& state) {
  const platform::ScopedNumberLocale locale('.');
  const RunFiles files = WriteRun(state.range(0));
  ResultListHost host;
  const std::int32_t pairs = ReadPairs(files);
  Fill(host.list, pairs, {0.02, 0.02});
  double plus = 0.01;
  for (auto _ : state) {
    plus = plus == 0.01 ? 0.03 : 0.01;
    Fill(host.list, pairs, {plus, plus});
    benchmark::DoNotOptimize(host.list.Count());
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ReadPairAndFill)
    ->Arg(10000)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadEveryRow)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_RefillAfterToleranceEdit)
    ->Arg(10000)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
