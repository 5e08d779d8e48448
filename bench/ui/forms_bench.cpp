// Forms toolkit speed: events through a large form, and a long list view
// taking insertions by key in the middle (the motion editor's command list).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/check_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/list_view.h"
#include "ui/controls/option_button.h"
#include "ui/controls/text_box.h"
#include "ui/form.h"
#include "ui/headless_event_loop.h"

namespace kenvar::ui {
namespace {

// 200 controls: 50 each of text boxes, check boxes, option buttons, buttons.
struct BigForm {
  // Each vector keeps the address Add returned for its kind, so index i in every vector was
  // created in the same loop pass.
  std::shared_ptr<Form> form = std::make_shared<Form>("frmBig");
  std::vector<TextBox*> texts;
  std::vector<CheckBox*> checks;
  std::vector<OptionButton*> options;
  std::vector<CommandButton*> buttons;
  long events = 0;

  BigForm() {
    for (int i = 0; i < 50; ++i) {
      texts.push_back(&form->Add<TextBox>("txtData", i));
      checks.push_back(&form->Add<CheckBox>("chkFlag", i));
      options.push_back(&form->Add<OptionButton>("optMode", i));
      buttons.push_back(&form->Add<CommandButton>("cmdButton", i));
      // The handlers capture this, so a BigForm must stay where it was built: a copy's handlers
      // would still count into the original.
      texts.back()->on_change = [this] { ++events; };
      checks.back()->on_click = [this] { ++events; };
      options.back()->on_click = [this] { ++events; };
      buttons.back()->on_click = [this] { ++events; };
    }
    form->AddObserver([](const ModelChange&) {});  // a presenter listening
    form->Show();
  }
};

void BM_FormEvents(benchmark::State& state) {
  ScopedHeadlessLoop loop;
  BigForm big;
  const std::string values[2] = {"12.5", "-0.25"};
  for (auto _ : state) {
    // events is reset each iteration, and DoNotOptimize keeps the handlers' counting from being
    // dropped.
    big.events = 0;
    for (int i = 0; i < 100'000; ++i) {
      // 50 and 4 are both even, so n and i % 4 share parity. Text boxes and option buttons are
      // reached only at even n, check boxes and buttons only at odd n: 100 distinct controls in
      // all.
      const int n = i % 50;
      switch (i % 4) {
        case 0:
          // A given box comes round every 100 values of i, and i / 4 then moves by 25. For
          // example, box 0 gets "12.5" at i = 0 and "-0.25" at i = 100, so every set changes the
          // text.
          big.texts[n]->SetText(values[(i / 4) % 2]);
          break;
        case 1:
          // The value is flipped between 0 and 1, so each call is a real change.
          big.checks[n]->SetValue(big.checks[n]->Value() == 0 ? 1 : 0);
          break;
        case 2:
          big.options[n]->SetValue(true);
          break;
        default:
          big.buttons[n]->OperatorClick();
          break;
      }
    }
    benchmark::DoNotOptimize(big.events);
  }
  state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_FormEvents)->Unit(benchmark::kMillisecond);

// 100k items appended, then 10k inserted by key just above a middle item.
void BM_ListViewInsertByKey(benchmark::State& state) {
  ScopedHeadlessLoop loop;
  auto form = std::make_shared<Form>("frmList");
  auto& list = form->Add<ListView>("lvwCommands");
  list.SetView(list_view_style::kReport);
  list.AddColumn("Command", "Command");
  const int appended = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Clearing first makes every iteration start from an empty list.
    list.Clear();
    for (int i = 0; i < appended; ++i) {
      list.Add(0, "_" + std::to_string(i), "GO X1,Y2,Z3", {}, "Blank");
    }
    // With 10'000 appended, this is the key "_5000".
    const std::string middle = "_" + std::to_string(appended / 2);
    for (int i = 0; i < 10'000; ++i) {
      // The index is looked up again each pass, because every insertion at it moves the middle
      // item down by one.
      const int at = list.Item(middle).Index();
      list.Add(at, "_n" + std::to_string(i), "VT 10,20,5,0,0,1,NV", {}, "Blank");
    }
    benchmark::DoNotOptimize(list.Count());
  }
  // Both phases count as items, for example 110'000 per iteration for the 100'000 argument.
  state.SetItemsProcessed(state.iterations() * (appended + 10'000));
}
BENCHMARK(BM_ListViewInsertByKey)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kenvar::ui
BENCHMARK_MAIN();
