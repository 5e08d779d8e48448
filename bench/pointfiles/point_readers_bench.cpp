// Each reader on a generated file of a million points, beside a reference
// loop that only parses the same file's numbers with fast_float (from memory).
#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <memory>

#include "bench_files.h"
#include "pointfiles/file_error_reporter.h"
#include "pointfiles/scan_point_store.h"

namespace kenvar::pointfiles::bench {
namespace {

// All three benchmark kinds count items and bytes the same way, from kBenchPoints and the
// in-memory text, so their throughputs can be compared directly.
void Count(benchmark::State& state, const BenchFile& file) {
  state.SetItemsProcessed(state.iterations() * kBenchPoints);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.text.size()));
}

void Reader(benchmark::State& state, PointFormat format) {
  const BenchFile& file = FileOf(format);
  // The point-count check after the loop expects exactly kBenchPoints after repeated reads, and it
  // relies on this flag being set.
  ScanPoints().ClearBeforeRead = true;
  for (auto _ : state) {
    // A nonzero result from ReadPointFile is treated as a failure.
    if (ReadPointFile(format, file.path, false, false)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(ScanPoints().PointCount);
  }
  if (ScanPoints().PointCount != kBenchPoints) state.SkipWithError("wrong point count");
  Count(state, file);
}

// Runs the same reader on the text held in memory, which leaves out file I/O. Unlike Reader, it
// does no point-count check.
void InMemory(benchmark::State& state, PointFormat format) {
  const BenchFile& file = FileOf(format);
  ScanPoints().ClearBeforeRead = true;
  for (auto _ : state) {
    if (ReadPointText(format, file.text, false, false)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(ScanPoints().PointCount);
  }
  Count(state, file);
}

// Blanks and '+' do not start a number, so " 12.5" is parsed from the '1' once the blank has been
// skipped.
bool StartsNumber(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Tries fast_float wherever a number can start. On success it adds the value and jumps past it;
// otherwise it moves on one character. For " 12.5,-3\r\n", that skips the blank, parses 12.5,
// skips ',', parses -3 and then skips CR and LF. Group codes and sequence numbers are summed as
// well.
void Reference(benchmark::State& state, PointFormat format) {
  const BenchFile& file = FileOf(format);
  for (auto _ : state) {
    const char* at = file.text.data();
    const char* const end = at + file.text.size();
    double sum = 0;
    while (at < end) {
      double value = 0;
      if (StartsNumber(*at)) {
        const auto result = fast_float::from_chars(at, end, value);
        if (result.ec == std::errc()) {
          sum += value;
          at = result.ptr;
          continue;
        }
      }
      ++at;
    }
    // Passing the sum to DoNotOptimize keeps every parse from being dropped.
    benchmark::DoNotOptimize(sum);
  }
  Count(state, file);
}

// Registers the file, in-memory and reference benchmarks under the same name for one format, each
// run for at least one second.
#define KENVAR_READER_BENCH(name, format)                                                 \
  BENCHMARK_CAPTURE(Reader, name, format)->Unit(benchmark::kMillisecond)->MinTime(1.0);   \
  BENCHMARK_CAPTURE(InMemory, name, format)->Unit(benchmark::kMillisecond)->MinTime(1.0); \
  BENCHMARK_CAPTURE(Reference, name, format)->Unit(benchmark::kMillisecond)->MinTime(1.0)

KENVAR_READER_BENCH(ReadTARGET, PointFormat::kTarget);
KENVAR_READER_BENCH(ReadCSV, PointFormat::kCsv);
KENVAR_READER_BENCH(ReadDXF, PointFormat::kDxf);
KENVAR_READER_BENCH(ReadIGES, PointFormat::kIges);
KENVAR_READER_BENCH(ReadCADL, PointFormat::kCadl);

}  // namespace
}  // namespace kenvar::pointfiles::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // main is written out so that the generated files are removed after every benchmark has run. An
  // unrecognized argument returns before any file is made.
  kenvar::pointfiles::bench::RemoveBenchFiles();
  return 0;
}
