// The main of a benchmark that runs under the desktop (a QApplication, the
// offscreen platform unless QT_QPA_PLATFORM names another).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "gui/desktop.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kenvar::gui::Desktop desktop;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
