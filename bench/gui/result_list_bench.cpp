// A target scan report's result list of 10k and 100k pairs (four rows a
// pair, five columns) on the offscreen platform: the time from showing the
// filled list to its first paint, the heap the desktop's side of it takes,
// and the time to scroll to the middle and to sort it (each until painted).
// ModelView is the desktop's list view (an item model over the toolkit's
// rows); ItemPerRow builds one tree item object per row, as the desktop did
// before, for comparison in the same run.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTreeView>
#include <QTreeWidget>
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

double HeapMegabytes() {
  return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Runs `step` and paints `widget` (as the screen would), in milliseconds.
double PaintedAfter(QWidget& widget, const std::function<void()>& step) {
  QElapsedTimer timer;
  timer.start();
  step();
  (void)widget.grab();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void SortDescendingByDeviation(kenvar::ui::ListView& list) {
  list.SetSortKey(3);
  list.SetSortOrder(1);
  list.SetSorted(true);
}

void ScrollToMiddle(QTreeView& tree) {
  tree.verticalScrollBar()->setValue(tree.verticalScrollBar()->maximum() / 2);
}

struct Figures {
  double first_paint_ms = 0;
  double scroll_ms = 0;
  double sort_ms = 0;
  double heap_mb = 0;
};

void Report(benchmark::State& state, const Figures& figures) {
  state.counters["first_paint_ms"] = figures.first_paint_ms;
  state.counters["scroll_ms"] = figures.scroll_ms;
  state.counters["sort_ms"] = figures.sort_ms;
  state.counters["desktop_heap_mb"] = figures.heap_mb;
}

void BM_ResultListModelView(benchmark::State& state) {
  for (auto _ : state) {
    auto form = std::make_shared<ReportForm>(static_cast<int>(state.range(0)));
    Figures figures;
    const double heap_before = HeapMegabytes();
    QWidget* window = nullptr;
    figures.first_paint_ms = [&] {
      QElapsedTimer timer;
      timer.start();
      form->Show();
      window = kenvar::gui::Presenter::Current()->WindowOf(form.get());
      (void)window->grab();
      return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }();
    figures.heap_mb = HeapMegabytes() - heap_before;
    auto* tree = window->findChild<QTreeView*>();
    figures.scroll_ms = PaintedAfter(*window, [tree] { ScrollToMiddle(*tree); });
    figures.sort_ms = PaintedAfter(*window, [&] { SortDescendingByDeviation(form->list); });
    state.SetIterationTime(figures.first_paint_ms / 1e3);
    Report(state, figures);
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
    Figures figures;
    const double heap_before = HeapMegabytes();
    auto tree = std::make_unique<QTreeWidget>();
    figures.first_paint_ms = [&] {
      QElapsedTimer timer;
      timer.start();
      kenvar::gui::SetUpListTree(*tree);
      tree->resize(kenvar::gui::PixelsX(10200), kenvar::gui::PixelsX(6400));
      tree->setColumnCount(form->list.ColumnCount());
      FillItemPerRow(*tree, form->list);
      tree->show();
      (void)tree->grab();
      return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }();
    figures.heap_mb = HeapMegabytes() - heap_before;
    figures.scroll_ms = PaintedAfter(*tree, [&] { ScrollToMiddle(*tree); });
    figures.sort_ms = PaintedAfter(*tree, [&] {
      SortDescendingByDeviation(form->list);
      FillItemPerRow(*tree, form->list);
    });
    state.SetIterationTime(figures.first_paint_ms / 1e3);
    Report(state, figures);
    tree.reset();
    form->Unload();
  }
}

BENCHMARK(BM_ResultListModelView)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultListItemPerRow)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
