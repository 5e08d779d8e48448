// Event loop costs that readers and the host pay per record and per command.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "ui/event_loop.h"
#include "ui/headless_event_loop.h"

namespace kenvar::ui {
namespace {

// Benchmarks run far past the livelock budget on purpose.
const HeadlessEventLoop::Budget kUnbounded{Duration::max(), ~std::uint64_t{0}, ~std::uint64_t{0}};

// Post a task and dispatch it, one at a time (the host's completion path).
void BM_PostAndDispatch(benchmark::State& state) {
  ScopedHeadlessLoop loop(kUnbounded);
  std::uint64_t ran = 0;
  for (auto _ : state) {
    Loop().Post([&ran] { ++ran; });
    Loop().DoEvents();
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostAndDispatch);

// 1M tasks posted, then dispatched by one pass.
void BM_PostMillionThenDispatch(benchmark::State& state) {
  ScopedHeadlessLoop loop(kUnbounded);
  std::uint64_t ran = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1'000'000; ++i) Loop().Post([&ran] { ++ran; });
    Loop().DoEvents();
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_PostMillionThenDispatch)->Unit(benchmark::kMillisecond);

// DoEvents with nothing pending (a reader calls it once per line), 1M calls.
void BM_DoEventsNothingPending(benchmark::State& state) {
  ScopedHeadlessLoop loop(kUnbounded);
  Loop().StartTimer(std::chrono::milliseconds(250), true, [] {});  // the message box timer
  for (auto _ : state) {
    for (int i = 0; i < 1'000'000; ++i) Loop().DoEvents();
  }
  state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_DoEventsNothingPending)->Unit(benchmark::kMillisecond);

// A repeating timer's tick: idle wait, clock jump, tick (a polling loop).
void BM_TimerTick(benchmark::State& state) {
  ScopedHeadlessLoop loop(kUnbounded);
  std::uint64_t ticks = 0;
  const TimerId id = Loop().StartTimer(std::chrono::milliseconds(250), true, [&ticks] {
    ++ticks;
    Loop().NoteProgress();
  });
  for (auto _ : state) {
    const std::uint64_t target = ticks + 1;
    Loop().WaitUntil([&] { return ticks >= target; }, "tick");
  }
  Loop().StopTimer(id);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimerTick);

// A wait with nothing pending but a repeating timer: the predicate is looked
// at once before the first pass and then once per tick, never without an
// event (the run fails otherwise).
void BM_IdleWaitPredicateChecks(benchmark::State& state) {
  ScopedHeadlessLoop loop(kUnbounded);
  constexpr int kTicks = 10'000;
  for (auto _ : state) {
    int ticks = 0;
    int checks = 0;
    const TimerId id = Loop().StartTimer(std::chrono::milliseconds(250), true, [&] { ++ticks; });
    Loop().WaitUntil(
        [&] {
          ++checks;
          return ticks == kTicks;
        },
        "the operator");
    Loop().StopTimer(id);
    if (checks != kTicks + 1) state.SkipWithError("the predicate was checked without an event");
    state.counters["predicate_checks_per_tick"] = static_cast<double>(checks - 1) / kTicks;
  }
  state.SetItemsProcessed(state.iterations() * kTicks);
}
BENCHMARK(BM_IdleWaitPredicateChecks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kenvar::ui

BENCHMARK_MAIN();
