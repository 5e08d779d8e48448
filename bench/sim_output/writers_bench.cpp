// Writing one million scan points in each output format, against writing the
// same bytes with a plain buffered stdio write (already formatted, no
// temporary file, no fsync), against formatting them with fprintf, and
// against `kenvar points` reading the written CSV, DXF or IGES file and
// printing its rows (ReadAndPrint: the program itself, output to /dev/null;
// $KENVAR_BINARY runs another build of it).
// Bytes per second is the file size written per wall-clock second; under a
// loaded machine compare the CPU column too.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "program_run.h"
#include "sim/output/output_format.h"
#include "sim/output/scan_writers.h"

namespace {

using kenvar::sim::output::OutputFormat;
using kenvar::sim::output::ScanPoints;

constexpr size_t kPoints = 1'000'000;

const ScanPoints& Points() {
  static const ScanPoints points = [] {
    ScanPoints p;
    p.reserve(kPoints);
    std::mt19937 rng(1);
    // Measured values: a few hundred millimetres, four to six decimals.
    std::uniform_real_distribution<double> coordinate(-500, 500);
    for (size_t n = 0; n < kPoints; ++n) {
      p.push_back({std::round(coordinate(rng) * 1e4) / 1e4, std::round(coordinate(rng) * 1e6) / 1e6,
                   std::round(coordinate(rng) * 1e5) / 1e5, 0, 0, 1});
    }
    return p;
  }();
  return points;
}

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("kenvar_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

void WriteFormat(benchmark::State& state, OutputFormat format, const char* name) {
  const auto path = Folder() / name;
  kenvar::sim::output::OutputOptions options;
  options.qdata = {"PART", "1", 2.5, "XY", {}};
  for (auto _ : state) kenvar::sim::output::WriteScanFile(format, path, Points(), options);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
  state.counters["points"] = static_cast<double>(kPoints);
}

// The reference: the bytes of the CSV file, already formatted, written by fwrite.
void PlainBufferedWrite(benchmark::State& state) {
  const auto csv = Folder() / "reference_source.csv";
  kenvar::sim::output::WriteCsv(csv, Points());
  std::string bytes(std::filesystem::file_size(csv), '\0');
  std::FILE* in = std::fopen(csv.c_str(), "rb");
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
  std::fclose(in);
  bytes.resize(got);
  const auto path = Folder() / "reference.csv";
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::setvbuf(out, buffer.data(), _IOFBF, buffer.size());
    // Line by line, as a writer without its own buffer would.
    size_t start = 0;
    while (start < bytes.size()) {
      const size_t end = bytes.find('\n', start);
      const size_t stop = end == std::string::npos ? bytes.size() : end + 1;
      std::fwrite(bytes.data() + start, 1, stop - start, out);
      start = stop;
    }
    std::fclose(out);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// A second reference: the usual formatted stdio write of the same points
// ("%.15G" per value), i.e. what the writers' own formatting competes with.
void FprintfWrite(benchmark::State& state) {
  const auto path = Folder() / "fprintf.csv";
  for (auto _ : state) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (const auto& p : Points()) std::fprintf(out, "% .15G,% .15G,% .15G\r\n", p.x, p.y, p.z);
    std::fclose(out);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
}

// `kenvar points FILE` on the file the writer of `format` writes: the time
// the writer is measured against.
void ReadAndPrint(benchmark::State& state, OutputFormat format, const char* name) {
  const auto path = Folder() / name;
  kenvar::sim::output::WriteScanFile(format, path, Points(), {});
  for (auto _ : state) {
    const auto run = kenvar::bench::RunProgram(kenvar::bench::KenvarBinary(), {"points", path});
    if (run.exit_status != 0) state.SkipWithError("kenvar points failed");
    state.SetIterationTime(run.wall_seconds);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
}

BENCHMARK_CAPTURE(ReadAndPrint, Csv, OutputFormat::Csv, "read.csv")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(ReadAndPrint, Dxf, OutputFormat::Dxf, "read.dxf")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(ReadAndPrint, Iges, OutputFormat::Iges, "read.igs")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(PlainBufferedWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FprintfWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(WriteFormat, Csv, OutputFormat::Csv, "points.csv")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(WriteFormat, Target, OutputFormat::Target, "points.trg")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(WriteFormat, Cadl, OutputFormat::Cadl, "points.cdl")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(WriteFormat, Dxf, OutputFormat::Dxf, "points.dxf")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(WriteFormat, Iges, OutputFormat::Iges, "points.igs")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(WriteFormat, QData, OutputFormat::QData, "points.dat")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(Folder());
  return 0;
}
