#include "gui_fixture.h"

#include <QElapsedTimer>
#include <QTimer>

namespace kenvar::gui {

void GuiTest::WhenShown(const std::string& name, std::function<void(FormWindow&)> step) {
  // Polls from a repeating Qt timer: the step must run on the loop, after
  // the form's Show has returned into its modal wait.
  auto* timer = new QTimer();
  QObject::connect(timer, &QTimer::timeout, timer, [this, timer, name, step] {
    FormWindow* window = desktop_->GetPresenter().WindowNamed(name);
    if (window == nullptr || !window->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    step(*window);
  });
  timer->start(5);
}

bool GuiTest::WaitFor(const std::function<bool()>& pred, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!pred()) {
    if (clock.elapsed() > milliseconds) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

}  // namespace kenvar::gui
