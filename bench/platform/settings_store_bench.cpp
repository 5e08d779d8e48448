// Reading settings: the parsed file is cached, so a read costs a stat and a
// look-up; a write costs a locked, synced rewrite.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/reg_entry.h"
#include "platform/settings_store.h"

namespace kenvar::platform {
namespace {

class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kenvar_bench_XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    SettingsStore store(Path());
    bool written = true;
    // The `&=` accumulates the results, so a single failed write out of the 51 is enough to throw.
    for (int i = 0; i < 50; ++i) {
      written &=
          store.SetValue("Common\\ISData", "MRU" + std::to_string(i), "part " + std::to_string(i))
              .ok;
    }
    written &= store.SetValue("Quillon\\Settings", "TempDirectory", "/srv/quillon/tmp").ok;
    if (!written) throw std::runtime_error("cannot write the bench settings in " + folder_);
  }
  ~BenchStore() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string Path() const { return folder_ + "/registry.ini"; }

 private:
  std::string folder_;
};

void BM_RegEntryGetString(benchmark::State& state) {
  BenchStore bench;
  // MRU49 is the last of the 50 values written, so the look-up cannot stop at an early entry.
  RegEntry entry{SettingsStore(bench.Path())};
  entry.OpenKey("Common\\ISData");
  for (auto _ : state) benchmark::DoNotOptimize(entry.GetString("MRU49"));
}
BENCHMARK(BM_RegEntryGetString);

void BM_SettingsWrite(benchmark::State& state) {
  BenchStore bench;
  SettingsStore store(bench.Path());
  int n = 0;
  for (auto _ : state) {
    // `++n` gives every write a new value. A failed write marks the benchmark with an error and
    // stops the timing loop.
    if (!store.SetValue("Common\\ISData", "MRU00", std::to_string(++n)).ok) {
      state.SkipWithError("the write failed");
      break;
    }
  }
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kenvar::platform
