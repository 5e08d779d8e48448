#include "screenshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "gui/form_window.h"
#include "gui/presenter.h"
#include "gui/qt_event_loop.h"
#include "host_window.h"
#include "i18n/message_box.h"
#include "ui/event_loop.h"
#include "ui/form.h"
#include "ui/forms_registry.h"

namespace kenvar::app {
namespace {

constexpr int kShowTimeoutMs = 15000;

bool Save(QWidget& window, const std::string& file) {
  const QPixmap picture = window.grab();
  if (picture.save(QString::fromStdString(file), "PNG")) return true;
  std::fprintf(stderr, "kenvar-gui: cannot write %s\n", file.c_str());
  return false;
}

void ScriptedStart(const ScreenshotRequest& request, HostWindow& host_window) {
  if (request.form == "frmMessageBox" && request.start_prog_id.empty()) {
    ui::Loop().Post([request] { i18n::ShowMessage(request.text, request.options, request.title); });
  }
  if (!request.start_prog_id.empty()) {
    host_window.StartAgent(request.start_prog_id, request.command_line);
  }
}

}  // namespace

int TakeScreenshot(const ScreenshotRequest& request, HostWindow& host_window) {
  if (request.form == "host") {
    host_window.show();
    QApplication::processEvents();
    return Save(host_window, request.file) ? 0 : 1;
  }
  int status = -1;
  QElapsedTimer clock;
  clock.start();
  // Looks for the form's window between events; a form that never shows
  // ends the run with a message instead of waiting for ever.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
    gui::FormWindow* window = gui::Presenter::Current()->WindowNamed(request.form);
    if (window != nullptr && window->isVisible()) {
      watch.stop();
      status = Save(*window, request.file) ? 0 : 1;
      if (ui::Form* form = window->Model()) form->Unload();
    } else if (clock.elapsed() > kShowTimeoutMs) {
      watch.stop();
      std::fprintf(stderr, "kenvar-gui: form %s did not show\n", request.form.c_str());
      status = 1;
    } else {
      return;
    }
    if (gui::QtEventLoop* loop = gui::CurrentQtLoop()) loop->Stop("screenshot taken");
    QTimer::singleShot(0, qApp, &QApplication::quit);
  });
  watch.start(20);
  ScriptedStart(request, host_window);
  QApplication::exec();
  return status < 0 ? 1 : status;
}

}  // namespace kenvar::app
