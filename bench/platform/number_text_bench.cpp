// Number text conversions against the standard library's own loops:
// 1M values per iteration, from machine coordinates to tiny and huge values.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/number_locale.h"
#include "platform/number_text.h"

namespace kenvar::platform {
namespace {

// Each benchmark reports items as iterations × kCount, which matches the size of the vector that
// Values() builds.
constexpr std::size_t kCount = 1'000'000;

// The vector is built once, on the first call, as a function-local static, so every benchmark
// reuses the same million values. The fixed seed gives the same values on every run.
const std::vector<double>& Values() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
    std::uniform_int_distribution<int> exponent(-12, 20);
    std::vector<double> result;
    result.reserve(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
      // Every fourth value (i = 0, 4, 8, …) is scaled by 10^e with e in [-12, 20]; for example,
      // 500.0 with e = -12 gives 5e-10. The other values keep four decimals, so 123.456789 becomes
      // round(1234567.89) / 1e4 = 123.4568. The exponent is drawn only on the scaled branch.
      const double value = coordinate(random);
      // Mostly coordinates rounded to 4 decimals, some with any magnitude.
      result.push_back(i % 4 == 0 ? value * std::pow(10.0, exponent(random))
                                  : std::round(value * 1e4) / 1e4);
    }
    return result;
  }();
  return values;
}

// Makes one text per value with RegionalNumberText while a ScopedNumberLocale for `separator` is
// held. That scope ends when Texts returns, after every text is made.
std::vector<std::string> Texts(char separator) {
  ScopedNumberLocale locale(separator);
  std::vector<std::string> texts;
  texts.reserve(kCount);
  for (double value : Values()) texts.push_back(RegionalNumberText(value));
  return texts;
}

void BM_PlainNumberText(benchmark::State& state) {
  // A single buffer is reused for every call, so only the conversion is timed and no allocation
  // is.
  char buffer[kMaxNumberTextLength];
  for (auto _ : state) {
    for (double value : Values()) {
      benchmark::DoNotOptimize(WriteNumberText(buffer, value, NumberTextStyle::kPlain));
      // ClobberMemory makes the writes into `buffer` count as observed, so the compiler cannot
      // drop the conversion.
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_PlainNumberText)->Unit(benchmark::kMillisecond);

// This is the same loop as BM_PlainNumberText but through PlainNumberText's returned result, with
// no caller buffer and no ClobberMemory.
void BM_PlainNumberTextAsString(benchmark::State& state) {
  for (auto _ : state) {
    for (double value : Values()) benchmark::DoNotOptimize(PlainNumberText(value));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_PlainNumberTextAsString)->Unit(benchmark::kMillisecond);

// std::to_chars with no format and no precision writes the shortest text that reads back to the
// same double.
void BM_ToCharsShortestReference(benchmark::State& state) {
  char buffer[kMaxNumberTextLength];
  for (auto _ : state) {
    for (double value : Values()) {
      benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_ToCharsShortestReference)->Unit(benchmark::kMillisecond);

// The general format with precision 15 writes at most 15 significant digits, the same rule that
// Plain in the point-file benchmarks uses.
void BM_ToChars15DigitsReference(benchmark::State& state) {
  char buffer[kMaxNumberTextLength];
  for (auto _ : state) {
    for (double value : Values()) {
      benchmark::DoNotOptimize(
          std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr);
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_ToChars15DigitsReference)->Unit(benchmark::kMillisecond);

void BM_ParseRegionalNumber(benchmark::State& state) {
  const std::vector<std::string> texts = Texts(',');
  // The scope that Texts held has already ended, so a ScopedNumberLocale for ',' is held again for
  // the whole timed loop.
  ScopedNumberLocale comma(',');
  for (auto _ : state) {
    for (const auto& text : texts) benchmark::DoNotOptimize(ParseRegionalNumber(text));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_ParseRegionalNumber)->Unit(benchmark::kMillisecond);

void BM_ScanNumber(benchmark::State& state) {
  // The texts use '.' and no locale is held while ScanNumber runs.
  const std::vector<std::string> texts = Texts('.');
  for (auto _ : state) {
    for (const auto& text : texts) benchmark::DoNotOptimize(ScanNumber(text));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_ScanNumber)->Unit(benchmark::kMillisecond);

void BM_FromCharsReference(benchmark::State& state) {
  const std::vector<std::string> texts = Texts('.');
  for (auto _ : state) {
    for (const auto& text : texts) {
      double value = 0;
      // The parsed `value` is also passed to DoNotOptimize below, so the parse cannot be removed
      // even though the result struct is unused.
      benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}
BENCHMARK(BM_FromCharsReference)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kenvar::platform

BENCHMARK_MAIN();
