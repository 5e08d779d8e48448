#include "screenshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "gui/form_window.h"
#include "gui/presenter.h"
#include "gui/qt_event_loop.h"
#include "host/object_factory.h"
#include "host_window.h"
#include "i18n/message_box.h"
#include "ui/event_loop.h"
#include "ui/form.h"
#include "ui/forms_registry.h"
#include "wizard/frm_vodod_azaz.h"
#include "wizard/unknown_wizard.h"
#include "wizard_walk.h"

namespace kenvar::app {
namespace {

constexpr int kShowTimeoutMs = 15000;

bool Save(QWidget& window, const std::string& file) {
  const QPixmap picture = window.grab();
  if (picture.save(QString::fromStdString(file), "PNG")) return true;
  std::fprintf(stderr, "kenvar-gui: cannot write %s\n", file.c_str());
  return false;
}

// False (with a message) when the agent to start is not known.
bool ScriptedStart(const ScreenshotRequest& request, HostWindow& host_window) {
  if (request.form == "frmMessageBox" && request.start_prog_id.empty()) {
    ui::Loop().Post([request] { i18n::ShowMessage(request.text, request.options, request.title); });
  }
  std::string prog_id = request.start_prog_id;
  std::string command_line = request.command_line;
  if (request.form == wizard::kTargetWizardName && prog_id.empty()) {
    prog_id = "Kenvar.VododAzaz";
    command_line = "/NOCODE";
  }
  if (request.form == wizard::kUnknownWizardName && prog_id.empty()) prog_id = "Ulmaro.Measure";
  if (prog_id.empty()) return true;
  if (!host::Factory().IsRegistered(prog_id)) {
    std::fprintf(stderr, "kenvar-gui: no agent %s is registered\n", prog_id.c_str());
    return false;
  }
  host_window.StartAgent(prog_id, command_line);
  return true;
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
    ui::Form* model = window != nullptr ? window->Model() : nullptr;
    if (window != nullptr && window->isVisible() && model != nullptr &&
        !WalkWizardTo(*model, request.page)) {
      clock.restart();  // the run moves on
      return;
    }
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
  if (!ScriptedStart(request, host_window)) return 1;
  watch.start(20);
  QApplication::exec();
  return status < 0 ? 1 : status;
}

}  // namespace kenvar::app
