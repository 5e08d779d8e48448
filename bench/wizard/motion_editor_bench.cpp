// The motion editor with long command lists: loading the list, making every
// item current in turn (as a run does), and inserting by key in the middle.
// The time per step and per insert should not grow with the list's length.
#include <benchmark/benchmark.h>

#include <string>

#include "ui/controls/list_view.h"
#include "ui/headless_event_loop.h"
#include "wizard/frm_vodod_azaz.h"

namespace {

using kenvar::wizard::FrmVododAzaz;

std::shared_ptr<FrmVododAzaz> Loaded(int items) {
  auto form = kenvar::wizard::CreateTargetWizard();
  form->MEClearList();
  for (int i = 1; i <= items; ++i) form->MEAddItem(std::to_string(i), "AM X" + std::to_string(i));
  form->MEAddItem("END", "End of command list", "END");
  return form;
}

void BM_LoadList(benchmark::State& state) {
  kenvar::ui::ScopedHeadlessLoop loop;
  const int items = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(Loaded(items));
  state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_LoadList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SetCurrentOnEveryItem(benchmark::State& state) {
  kenvar::ui::ScopedHeadlessLoop loop;
  const int items = static_cast<int>(state.range(0));
  const auto form = Loaded(items);
  std::vector<std::string> keys;
  for (int i = 1; i <= items; ++i) keys.push_back(std::to_string(i));
  for (auto _ : state) {
    for (const std::string& key : keys) form->MESetCurrent(key);
  }
  state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_SetCurrentOnEveryItem)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_InsertInTheMiddle(benchmark::State& state) {
  kenvar::ui::ScopedHeadlessLoop loop;
  const int items = static_cast<int>(state.range(0));
  const auto form = Loaded(items);
  const std::string middle = std::to_string(items / 2);
  int next = items + 1;
  for (auto _ : state) {
    form->MEAddItem(std::to_string(next++), "AM X0", "", middle);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsertInTheMiddle)->Arg(1000)->Arg(100000)->Iterations(10000);

}  // namespace

BENCHMARK_MAIN();
