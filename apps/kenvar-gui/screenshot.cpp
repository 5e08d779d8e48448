#include "screenshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "gui/form_window.h"
#include "gui/presenter.h"
#include "gui/qt_event_loop.h"
#include "host/object_factory.h"
#include "host_window.h"
#include "i18n/message_box.h"
#include "inspection/form_inspection_rpt.h"
#include "inspection_walk.h"
#include "machine_control.h"
#include "platform/host_directories.h"
#include "platform/paths.h"
#include "report/frm_target_scan_report.h"
#include "report/frm_unknown_plot.h"
#include "report_walk.h"
#include "results_window.h"
#include "scan_walk.h"
#include "sim/host/sim_host.h"
#include "ui/controls/file_chooser.h"
#include "ui/event_loop.h"
#include "ui/form.h"
#include "ui/forms_registry.h"
#include "ui/screen.h"
#include "wizard/frm_unknown.h"
#include "wizard/frm_vodod_azaz.h"
#include "wizard_walk.h"

namespace kenvar::app {
namespace {

constexpr int kShowTimeoutMs = 15000;
constexpr int kPlayingMs = 700;
constexpr int kDrawMs = 300;
constexpr int kPlayTargets = 720;
constexpr int kReportTargets = 24;
constexpr const char* kReportForm = report::kTargetScanReportName;
constexpr const char* kInspectionForm = inspection::kFormInspectionRptName;

// The walk of a running scan the picture needs, if any.
std::unique_ptr<ScanWalk> ScanWalkFor(const ScreenshotRequest& request, HostWindow& host_window) {
  ScanEnd end = ScanEnd::kPlaying;
  if (request.form == kReportForm) {
    end = ScanEnd::kReport;
  } else if (request.form == report::kScanPlotName) {
    end = ScanEnd::kPlot;
  } else if (request.form != wizard::kTargetWizardName || !request.play) {
    return nullptr;
  }
  const std::string output =
      platform::JoinPath(platform::PrivateTempDirectory(), "screenshot_scan.csv");
  const int targets = end == ScanEnd::kPlaying ? kPlayTargets : kReportTargets;
  return std::make_unique<ScanWalk>(WriteScreenshotTargets(targets), output, end,
                                    [&host_window] { return host_window.Host().AnyAgentWaits(); });
}

std::unique_ptr<InspectionWalk> InspectionWalkFor(const ScreenshotRequest& request,
                                                  HostWindow& host_window) {
  if (request.form != kInspectionForm) return nullptr;
  return std::make_unique<InspectionWalk>(host_window.Host(), request.feature, request.tab);
}

ui::Form* ShownModel(const std::string& name) {
  gui::FormWindow* window = gui::Presenter::Current()->WindowNamed(name);
  return window != nullptr && window->isVisible() ? window->Model() : nullptr;
}

bool Save(QWidget& window, const std::string& file) {
  const QPixmap picture = window.grab();
  if (picture.save(QString::fromStdString(file), "PNG")) return true;
  std::fprintf(stderr, "kenvar-gui: cannot write %s\n", file.c_str());
  return false;
}

// The Results window with the last stored run and its first characteristic
// chosen, so the picture shows all three parts.
void ChooseRow(QWidget& window, const char* view_name, bool last) {
  auto* view = window.findChild<QTableView*>(view_name);
  const int rows = view->model()->rowCount();
  if (rows > 0) view->setCurrentIndex(view->model()->index(last ? rows - 1 : 0, 0));
}

int SaveResultsWindow(HostWindow& host_window, const std::string& file) {
  ResultsWindow& window = host_window.ShowResults();
  ChooseRow(window, "runs", true);
  ChooseRow(window, "characteristics", false);
  QApplication::processEvents();
  return Save(window, file) ? 0 : 1;
}

// The host window as it starts: the machine chosen last connected, and its
// session open (its lamps lit) or the link closed before the picture.
void ConnectChosenMachine(HostWindow& host_window) {
  MachineControl& machine = host_window.Machine();
  machine.ConnectChosen();
  ui::Loop().WaitUntil(
      [&machine] {
        const ippclient::IppMachine* link = machine.Link();
        return link == nullptr || link->Opened() || !link->Broken().empty();
      },
      "the machine link to open");
}

// False (with a message) when the agent to start is not known.
bool ScriptedStart(const ScreenshotRequest& request, HostWindow& host_window) {
  if (request.form == "frmMessageBox" && request.start_prog_id.empty()) {
    ui::Loop().Post([request] { i18n::ShowMessage(request.text, request.options, request.title); });
  }
  std::string prog_id = request.start_prog_id;
  std::string command_line = request.command_line;
  // Without "/NOCODE": page 4 shows and the list runs in the editor.
  const bool target_run = request.form == wizard::kTargetWizardName ||
                          request.form == kReportForm || request.form == report::kScanPlotName;
  if (target_run && prog_id.empty()) {
    prog_id = "Kenvar.VododAzaz";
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
    ConnectChosenMachine(host_window);
    QApplication::processEvents();
    return Save(host_window, request.file) ? 0 : 1;
  }
  if (request.form == "results") return SaveResultsWindow(host_window, request.file);
  int status = -1;
  QElapsedTimer clock;
  clock.start();
  // Looks for the form's window between events; a form that never shows
  // ends the run with a message instead of waiting for ever.
  QTimer watch;
  const std::unique_ptr<ScanWalk> walk = ScanWalkFor(request, host_window);
  if (walk) ui::SetFileChooser(walk->FileChooser());
  const std::unique_ptr<InspectionWalk> inspection = InspectionWalkFor(request, host_window);
  // A form a run ends on is taken once it is filled and its window has drawn it.
  const bool run_end = (walk && !request.play) || inspection;
  TargetReportWalk report_walk(request.tab);
  QElapsedTimer playing;
  QElapsedTimer drawn;
  const auto end_run = [&](int exit_status) {
    watch.stop();
    status = exit_status;
    if (gui::QtEventLoop* loop = gui::CurrentQtLoop()) loop->Stop("screenshot taken");
    QTimer::singleShot(0, qApp, &QApplication::quit);
  };
  QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
    gui::FormWindow* window = gui::Presenter::Current()->WindowNamed(request.form);
    ui::Form* model = window != nullptr ? window->Model() : nullptr;
    const bool shown = window != nullptr && window->isVisible();
    if (ui::Form* wizard = walk ? ShownModel(wizard::kTargetWizardName) : nullptr) {
      if (!walk->Step(*wizard)) {
        clock.restart();  // the run moves on
        return;
      }
      if (!playing.isValid()) playing.start();
      if (request.play && playing.elapsed() < kPlayingMs) return;
    } else if (inspection
                   ? !inspection->Step()
                   : !walk && shown && model != nullptr && !WalkWizardTo(*model, request.page)) {
      clock.restart();  // the run moves on (a feature measured, entries typed)
      return;
    }
    if (inspection && !inspection->Failure().empty()) {
      std::fprintf(stderr, "kenvar-gui: %s\n", inspection->Failure().c_str());
      end_run(1);
      return;
    }
    const auto* report = dynamic_cast<const report::FrmTargetScanReport*>(model);
    const bool filled = report == nullptr || report->Ready();
    if (report != nullptr && filled && shown && !report_walk.Step(*model)) {
      clock.restart();  // the operator types the tolerance, chooses the tab
      return;
    }
    if (run_end && shown && filled && !drawn.isValid()) drawn.start();
    if ((run_end && shown && (!drawn.isValid() || drawn.elapsed() < kDrawMs)) ||
        (!request.play && model != nullptr &&
         model->MousePointer() != ui::mouse_pointer::kDefault)) {
      clock.restart();  // the form is still busy (a report reading its files)
      return;
    }
    if (shown) {
      const bool saved = Save(*window, request.file);
      if (ui::Form* form = window->Model()) form->Unload();
      end_run(saved ? 0 : 1);
    } else if (clock.elapsed() > kShowTimeoutMs) {
      std::fprintf(stderr, "kenvar-gui: form %s did not show\n", request.form.c_str());
      end_run(1);
    }
  });
  if (inspection) ui::Loop().Post([&inspection] { inspection->Run(); });
  if (!ScriptedStart(request, host_window)) return 1;
  watch.start(20);
  QApplication::exec();
  return status < 0 ? 1 : status;
}

}  // namespace kenvar::app
