// A target scan report's result list of 10k and 100k pairs (four rows a
// pair, five columns) on the offscreen platform: the time from showing the
// filled list to its first paint, the heap the desktop's side of it takes,
// and the time to scroll to the middle and to sort it (each until painted;
// wall and CPU).
// ModelView is the desktop's list view (an item model over the toolkit's
// rows); ItemPerRow builds one tree item object per row, as the desktop did
// before, for comparison in the same run; SortAlone is the toolkit's own
// share of the sort.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTreeView>
#include <QTreeWidget>
#include <ctime>
#include <functional>
#include <memory>

#include "gui/form_window.h"
#include "gui/list_tree.h"
#include "gui/presenter.h"
#include "gui/qt_convert.h"
#include "ui/controls/list_view.h"
#include "ui/form.h"

namespace {

constexpr int kRowsPerPair = 4;

class ReportForm : public kenvar::ui::Form {
 public:
  explicit ReportForm(int pairs)
      : kenvar::ui::Form("frmResultList"), list(Add<kenvar::ui::ListView>("lvwResults")) {
    Move(0, 0, 10800, 7200);
    list.Move(120, 120, 10200, 6400);
    list.SetView(kenvar::ui::list_view_style::kReport);
    list.AddColumn({}, "Point", 1200);
    for (const char* title : {"Actual", "Nominal", "Deviation", "Out Tol"}) {
      list.AddColumn({}, title, 2000);
    }
    list.AddRows(pairs * kRowsPerPair, [](int row) {
      const std::string value = std::to_string(100.0 + row * 0.0001);
      return kenvar::ui::ListRow{
          row % kRowsPerPair == 0 ? std::to_string(row / kRowsPerPair + 1) : std::string(),
          {value, value, "   0.0001", row % 7 == 0 ? "****" : ""}};
    });
  }
  kenvar::ui::ListView& list;
};

// Heap in use, the blocks malloc maps on their own (large arrays) included.
double HeapMegabytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

double ProcessCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall and CPU milliseconds of one step (the machine may be loaded: CPU is
// the steadier figure).
struct Cost {
  double wall_ms = 0;
  double cpu_ms = 0;
};

Cost Measure(const std::function<void()>& step) {
  QElapsedTimer timer;
  const double cpu_before = ProcessCpuMilliseconds();
  timer.start();
  step();
  return {static_cast<double>(timer.nsecsElapsed()) / 1e6, ProcessCpuMilliseconds() - cpu_before};
}

void SortDescendingByDeviation(kenvar::ui::ListView& list) {
  list.SetSortKey(3);
  list.SetSortOrder(1);
  list.SetSorted(true);
}

void ScrollToMiddle(QTreeView& tree) {
  tree.verticalScrollBar()->setValue(tree.verticalScrollBar()->maximum() / 2);
}

void Report(benchmark::State& state, const char* name, const Cost& cost) {
  state.counters[std::string(name) + "_ms"] = cost.wall_ms;
  state.counters[std::string(name) + "_cpu_ms"] = cost.cpu_ms;
}

// Shows the list (`show`: until the first paint), then scrolls to its
// middle and sorts it, each until painted; the heap the desktop's side
// takes is what showing it added.
void ShowScrollSort(benchmark::State& state, ReportForm& form,
                    const std::function<QWidget&()>& show, const std::function<QTreeView&()>& tree,
                    const std::function<void()>& after_sort) {
  const double heap_before = HeapMegabytes();
  QWidget* painted = nullptr;
  const Cost first_paint = Measure([&] {
    painted = &show();
    (void)painted->grab();
  });
  state.counters["desktop_heap_mb"] = HeapMegabytes() - heap_before;
  Report(state, "first_paint", first_paint);
  Report(state, "scroll", Measure([&] {
           ScrollToMiddle(tree());
           (void)painted->grab();
         }));
  Report(state, "sort", Measure([&] {
           SortDescendingByDeviation(form.list);
           after_sort();
           (void)painted->grab();
         }));
  state.SetIterationTime(first_paint.wall_ms / 1e3);
}

void BM_ResultListModelView(benchmark::State& state) {
  for (auto _ : state) {
    auto form = std::make_shared<ReportForm>(static_cast<int>(state.range(0)));
    QWidget* window = nullptr;
    ShowScrollSort(
        state, *form,
        [&]() -> QWidget& {
          form->Show();
          window = kenvar::gui::Presenter::Current()->WindowOf(form.get());
          return *window;
        },
        [&]() -> QTreeView& { return *window->findChild<QTreeView*>(); }, [] {});
    form->Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// One QTreeWidgetItem per row, made again on every change of the rows.
void FillItemPerRow(QTreeWidget& tree, const kenvar::ui::ListView& list) {
  tree.clear();
  QList<QTreeWidgetItem*> rows;
  for (int i = 1; i <= list.Count(); ++i) {
    const kenvar::ui::ListItem& item = list.Item(i);
    auto* row = new QTreeWidgetItem();
    for (int c = 0; c < list.ColumnCount(); ++c) {
      row->setText(c, kenvar::gui::ToQString(item.ColumnText(c)));
    }
    rows.append(row);
  }
  tree.addTopLevelItems(rows);
}

void BM_ResultListItemPerRow(benchmark::State& state) {
  for (auto _ : state) {
    auto form = std::make_shared<ReportForm>(static_cast<int>(state.range(0)));
    auto tree = std::make_unique<QTreeWidget>();
    ShowScrollSort(
        state, *form,
        [&]() -> QWidget& {
          kenvar::gui::SetUpListTree(*tree);
          tree->resize(kenvar::gui::PixelsX(10200), kenvar::gui::PixelsX(6400));
          tree->setColumnCount(form->list.ColumnCount());
          FillItemPerRow(*tree, form->list);
          tree->show();
          return *tree;
        },
        [&]() -> QTreeView& { return *tree; }, [&] { FillItemPerRow(*tree, form->list); });
    tree.reset();
    form->Unload();
  }
}

// The toolkit's share of a sort: the list's rows put in order, no view.
void BM_ResultListSortAlone(benchmark::State& state) {
  for (auto _ : state) {
    auto form = std::make_shared<ReportForm>(static_cast<int>(state.range(0)));
    const Cost sort = Measure([&] { SortDescendingByDeviation(form->list); });
    Report(state, "sort", sort);
    state.SetIterationTime(sort.wall_ms / 1e3);
    form->Unload();
  }
}

// 10k and 100k pairs, once each (a run builds its own list).
void PairCounts(benchmark::internal::Benchmark* bench) {
  bench->Arg(10'000)->Arg(100'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ResultListModelView)->Apply(PairCounts);
BENCHMARK(BM_ResultListItemPerRow)->Apply(PairCounts);
BENCHMARK(BM_ResultListSortAlone)->Apply(PairCounts);

}  // namespace
