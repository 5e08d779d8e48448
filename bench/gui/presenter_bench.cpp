// The desktop front end on the offscreen platform: a message box opened and
// closed through the presenter (a real click on its OK button), and the CPU
// an idle wait costs while a message box waits for an operator who does
// nothing (its 250 ms timer keeps ticking).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <ctime>

#include "gui/desktop.h"
#include "gui/form_window.h"
#include "gui/presenter.h"
#include "gui/qt_event_loop.h"
#include "i18n/message_box.h"
#include "i18n/string_resources.h"
#include "ui/operator_events.h"

namespace {

using kenvar::gui::Presenter;

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void ClickOk() {
  kenvar::gui::FormWindow* window = Presenter::Current()->WindowNamed("frmMessageBox");
  if (window == nullptr) return;
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    if (button->isVisible()) return button->click();
  }
}

void BM_MessageBoxOpenClose(benchmark::State& state) {
  // Clicks OK once the box shows, from the loop, as the operator would.
  kenvar::ui::OperatorEventListener listener([](const kenvar::ui::OperatorEvent& event) {
    if (event.kind == kenvar::ui::operator_event::kFormShown && event.subject == "frmMessageBox") {
      kenvar::ui::Loop().Post(ClickOk);
    }
  });
  int answered = 0;
  for (auto _ : state) {
    answered += kenvar::i18n::ShowMessage("Continue the scan?", 0, "Kenvar");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  if (answered != static_cast<int>(state.iterations()))
    state.SkipWithError("a box went unanswered");
}
BENCHMARK(BM_MessageBoxOpenClose)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_IdleOperatorWait(benchmark::State& state) {
  for (auto _ : state) {
    const double cpu_before = ProcessCpuSeconds();
    kenvar::ui::Loop().StartTimer(std::chrono::seconds(2), false,
                                  [] { kenvar::i18n::CloseMessage(); });
    kenvar::i18n::ShowMessage("Take the first point.", 64, "Kenvar");
    state.counters["cpu_percent_of_a_core"] = (ProcessCpuSeconds() - cpu_before) / 2.0 * 100.0;
  }
}
BENCHMARK(BM_IdleOperatorWait)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A wizard page waiting for the operator with its 250 ms timer running, on
// the Qt pump: CPU used, and how often the wait looked at its predicate per
// event (1: only after each tick; a spinning wait would look thousands of times).
void BM_IdleWaitWithTimer(benchmark::State& state) {
  constexpr int kTicks = 12;  // 3 s
  for (auto _ : state) {
    int ticks = 0;
    int checks = 0;
    const double cpu_before = ProcessCpuSeconds();
    const kenvar::ui::TimerId id =
        kenvar::ui::Loop().StartTimer(std::chrono::milliseconds(250), true, [&ticks] { ++ticks; });
    kenvar::ui::Loop().WaitUntil(
        [&] {
          ++checks;
          return ticks == kTicks;
        },
        "the operator");
    kenvar::ui::Loop().StopTimer(id);
    state.counters["cpu_percent_of_a_core"] =
        (ProcessCpuSeconds() - cpu_before) / (kTicks * 0.25) * 100.0;
    state.counters["predicate_checks_per_tick"] = static_cast<double>(checks - 1) / kTicks;
  }
}
BENCHMARK(BM_IdleWaitWithTimer)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kenvar::gui::Desktop desktop;
  kenvar::i18n::SetStringSearchFolders(
      [] { return kenvar::i18n::SearchFolders{KENVAR_SOURCE_DIR "/resources"}; });
  kenvar::i18n::ResetStrings();
  long english = 1033;
  kenvar::i18n::SelectLanguage(english);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  kenvar::i18n::ReleaseStrings();
  return 0;
}
