// Lookups once the library of a range is loaded: the cost every caption,
// tool tip and message pays.

#include <benchmark/benchmark.h>

#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"

namespace {

using namespace kenvar::i18n;

void PrepareEnglish() {
  SetStringSearchFolders([] { return SearchFolders{KENVAR_SOURCE_DIR "/resources"}; });
  ResetStrings();
  long english = 1033;
  SelectLanguage(english);
}

// One million lookups across all numbers, every library already cached.
void BM_LoadResTextCached(benchmark::State& state) {
  PrepareEnglish();
  for (const auto& entry : kAllStringNumbers) LoadResText(entry.number);
  constexpr int kLookups = 1'000'000;
  for (auto _ : state) {
    std::size_t i = 0;
    for (int n = 0; n < kLookups; ++n) {
      benchmark::DoNotOptimize(LoadResText(kAllStringNumbers[i].number));
      if (++i == kAllStringNumbers.size()) i = 0;
    }
  }
  state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_LoadResTextCached)->Unit(benchmark::kMillisecond);

void BM_FormatResTextCached(benchmark::State& state) {
  PrepareEnglish();
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatResText(kStrUnexpectedRunError, "5001: \"x\"", 5));
  }
}
BENCHMARK(BM_FormatResTextCached);

// A number missing from its library: the range message is looked up and filled.
void BM_LoadResTextMissing(benchmark::State& state) {
  PrepareEnglish();
  for (auto _ : state) benchmark::DoNotOptimize(LoadResText(113999));
}
BENCHMARK(BM_LoadResTextMissing);

}  // namespace

BENCHMARK_MAIN();
