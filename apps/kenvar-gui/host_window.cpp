/*
 * Builds the main window around a shared simulated host: the machine and agent panels, the
 * console, the report log, the Scan, Machine and Results menus and the status bar. Console
 * commands go through the ConsoleAgent. Agents start through the host once MachineControl's
 * WhyNoRun allows it. The host's activity listener, the forms listener and every button all end in
 * Refresh. Refresh redraws the machine text from the host core, enables export while last results
 * exist, stores a newly finished run and appends only the report lines that are new. The
 * destructor takes the wiring apart again: machine control first, then both listeners, then the
 * console agent.
 */
#include "host_window.h"

#include <fmt/format.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <utility>

#include "console_agent.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "machine_control.h"
#include "results/last_results.h"
#include "sim/host/sim_host.h"
#include "store/run_storage.h"
#include "ui/forms_registry.h"

namespace kenvar::app {
namespace {

// The std::string is read as UTF-8.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

const char* PlaneName(sim::WorkingPlane plane) {
  switch (plane) {
    case sim::WorkingPlane::kXY:
      return "XY";
    case sim::WorkingPlane::kYZ:
      return "YZ";
    case sim::WorkingPlane::kZX:
      return "ZX";
  }
  // Reached only for a value outside the three planes, so the switch never falls off without a
  // name.
  return "?";
}

// The scans an operator starts from the window, each with its wizard.
struct ScanChoice {
  // Shown text of the menu item and the button; the & marks the mnemonic, and it is read as UTF-8
  // because of the ellipsis.
  const char* caption;
  // Qt object name of the agent-panel button, so the button can be found by name.
  const char* object_name;
  // Started through StartAgent, always with an empty command line.
  const char* prog_id;
};
// Read by both the agent panel and the Scan menu, so both offer the same scans in the same order.
constexpr ScanChoice kScans[] = {
    {"&Target-file scan…", "scanTarget", host::progid::kVododAzaz},
    {"&Unknown-contour scan…", "scanUnknown", host::progid::kMeasure},
};

// The agents the host can start by ProgID; each starts with an empty command
// line unless the operator types one.
constexpr const char* kAgents[] = {host::progid::kVododAzaz, host::progid::kMeasure,
                                   host::progid::kTargetReport};

}  // namespace

HostWindow::HostWindow(std::shared_ptr<sim::SimHost> host) : host_(std::move(host)) {
  setWindowTitle(QStringLiteral("Kenvar — simulated CMM host"));
  setObjectName(QStringLiteral("host"));
  console_agent_ = std::make_shared<ConsoleAgent>(
      *host_, [this](const std::string& line) { AppendConsole(line), Refresh(); });
  // The console agent only keeps its context: it cannot fail.
  static_cast<void>(console_agent_->Initialize(host_->Attach(console_agent_), ""));
  // Must exist before the panels are built, because MachinePanel asks it for the Abort button. Its
  // say callback only appends, and its changed callback refreshes.
  machine_control_ = new MachineControl(
      *this, *host_, [this](const std::string& line) { AppendConsole(line); },
      [this] { Refresh(); });
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  auto* top = new QHBoxLayout();
  top->addWidget(MachinePanel(), 1);
  top->addWidget(AgentPanel(), 1);
  layout->addLayout(top);
  auto* split = new QSplitter(Qt::Horizontal, central);
  split->addWidget(ConsolePanel());
  auto* report_box = new QGroupBox(QStringLiteral("Report log"), split);
  report_ = new QPlainTextEdit(report_box);
  report_->setReadOnly(true);
  report_->setObjectName(QStringLiteral("report"));
  (new QVBoxLayout(report_box))->addWidget(report_);
  split->addWidget(report_box);
  layout->addWidget(split, 1);
  setCentralWidget(central);
  // The menus are added in the order Scan, Machine, Results, which is also their order on the bar.
  AddScanMenu();
  machine_control_->AddMenu(*menuBar());
  // Must run before the first Refresh, because Refresh dereferences export_results_ without a
  // check.
  AddResultsMenu();
  // Also installs the host's activity listener, so from here on every host activity refreshes the
  // window.
  AddProgressLine();
  machine_control_->AddToStatusBar(*statusBar());
  resize(900, 560);
  // Only a form being shown or unloaded refreshes the window; the returned id is kept for
  // RemoveListener in the destructor.
  forms_listener_ = ui::Forms().AddListener([this](ui::Form&, ui::FormEvent event) {
    if (event == ui::FormEvent::kShown || event == ui::FormEvent::kUnloaded) Refresh();
  });
  Refresh();
}

HostWindow::~HostWindow() {
  // The host goes back to the simulated machine while the window is whole.
  delete std::exchange(machine_control_, nullptr);
  // The activity listener captures this, so it is cleared before the window's members go.
  host_->SetActivityListener(nullptr);
  ui::Forms().RemoveListener(forms_listener_);
  // Drops the agent's context; any Post after this reports that the console is not attached.
  console_agent_->Terminate();
}

QWidget* HostWindow::MachinePanel() {
  auto* box = new QGroupBox(QStringLiteral("Machine"));
  machine_ = new QLabel(box);
  machine_->setObjectName(QStringLiteral("machine"));
  machine_->setTextFormat(Qt::PlainText);
  machine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  machine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // However long the waiting commands' texts grow, the window keeps the
  // size the operator gave it: the panel scrolls instead.
  auto* scroll = new QScrollArea(box);
  // With a resizable widget the label fills the area, and text longer than the area is reached
  // with the scroll bars.
  scroll->setWidget(machine_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(scroll, 1);
  auto* hands = new QHBoxLayout();
  auto* take = new QPushButton(QStringLiteral("Take point"), box);
  auto* done = new QPushButton(QStringLiteral("RCU: Done"), box);
  auto* jog = new QPushButton(QStringLiteral("Jog box: point"), box);
  QObject::connect(take, &QPushButton::clicked, this, [this] {
    // A false return means the probe found no surface; the failure is only logged.
    if (!host_->OperatorTakePoint()) AppendConsole("operator: the probe found no surface below it");
    Refresh();
  });
  QObject::connect(done, &QPushButton::clicked, this, [this] {
    // Answers the remote control unit with "D", matching the Done caption.
    host_->OperatorAnswerRcu("D");
    Refresh();
  });
  QObject::connect(jog, &QPushButton::clicked, this, [this] {
    host_->OperatorAnswerJogBox(sim::JogAnswer::kPoint);
    Refresh();
  });
  for (QPushButton* button : {take, done, jog}) hands->addWidget(button);
  // The Abort button belongs to MachineControl, which enables it only while the link reports
  // motion.
  hands->addWidget(machine_control_->NewAbortButton(box));
  layout->addLayout(hands);
  return box;
}

QWidget* HostWindow::ConsolePanel() {
  auto* box = new QGroupBox(QStringLiteral("Host commands"));
  console_ = new QPlainTextEdit(box);
  console_->setReadOnly(true);
  console_->setObjectName(QStringLiteral("console"));
  command_ = new QLineEdit(box);
  command_->setObjectName(QStringLiteral("command"));
  command_->setPlaceholderText(QStringLiteral("Type a host command, e.g. BO or DT 1,5, and Enter"));
  QObject::connect(command_, &QLineEdit::returnPressed, this, [this] {
    // Trimmed first, so blank or whitespace-only input is ignored and left in the field; any other
    // input is cleared and run.
    const std::string command = command_->text().trimmed().toStdString();
    if (command.empty()) return;
    command_->clear();
    RunCommand(command);
  });
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(console_, 1);
  layout->addWidget(command_);
  return box;
}

QWidget* HostWindow::AgentPanel() {
  auto* box = new QGroupBox(QStringLiteral("Agents"));
  auto* form = new QFormLayout(box);
  prog_id_ = new QComboBox(box);
  prog_id_->setObjectName(QStringLiteral("progid"));
  command_line_ = new QLineEdit(box);
  command_line_->setObjectName(QStringLiteral("commandLine"));
  command_line_->setPlaceholderText(QStringLiteral("empty, or e.g. /NOCODE"));
  for (const char* prog_id : kAgents) prog_id_->addItem(QString::fromLatin1(prog_id));
  auto* start = new QPushButton(QStringLiteral("Start agent"), box);
  start->setObjectName(QStringLiteral("start"));
  QObject::connect(start, &QPushButton::clicked, this, [this] {
    // The command line is passed as typed, without trimming.
    StartAgent(prog_id_->currentText().toStdString(), command_line_->text().toStdString());
  });
  form->addRow(QStringLiteral("ProgID"), prog_id_);
  form->addRow(QStringLiteral("Command line"), command_line_);
  form->addRow(start);
  auto* scans = new QHBoxLayout();
  for (const ScanChoice& scan : kScans) {
    auto* button = new QPushButton(QString::fromUtf8(scan.caption), box);
    button->setObjectName(QString::fromLatin1(scan.object_name));
    QObject::connect(button, &QPushButton::clicked, this,
                     [this, prog_id = scan.prog_id] { StartAgent(prog_id, ""); });
    scans->addWidget(button);
  }
  form->addRow(scans);
  return box;
}

void HostWindow::AddScanMenu() {
  QMenu* menu = menuBar()->addMenu(QStringLiteral("&Scan"));
  for (const ScanChoice& scan : kScans) {
    QAction* action = menu->addAction(QString::fromUtf8(scan.caption));
    QObject::connect(action, &QAction::triggered, this,
                     [this, prog_id = scan.prog_id] { StartAgent(prog_id, ""); });
  }
}

void HostWindow::AddProgressLine() {
  progress_ = new QLabel(QStringLiteral("No scan running"), this);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setTextFormat(Qt::PlainText);
  // A long command text is cut, never widens the window.
  progress_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusBar()->addWidget(progress_, 1);
  // Every host activity goes through OnActivity.
  host_->SetActivityListener([this](const sim::HostActivity& activity) { OnActivity(activity); });
}

void HostWindow::OnActivity(const sim::HostActivity& activity) {
  // Take returns true when the activity moves the progress line. An agent's completion also copies
  // its final line to the console, and Refresh runs on every activity.
  if (run_progress_.Take(activity, host_->Core())) {
    progress_->setText(Q(run_progress_.Line()));
    if (activity.kind == sim::HostActivity::Kind::kAgentComplete) {
      AppendConsole(run_progress_.Line());
    }
  }
  Refresh();
}

void HostWindow::RunCommand(const std::string& command) {
  AppendConsole("> " + command);
  // A refused Post is not handled here, because the agent has already reported why through its
  // callback.
  console_agent_->Post(command);
  Refresh();
}

void HostWindow::StartAgent(const std::string& prog_id, const std::string& command_line) {
  AppendConsole("start " + prog_id + " " + command_line);
  // A link that is still opening blocks the start; the simulated machine and a link that is open
  // or closed do not.
  if (const std::string why = machine_control_->WhyNoRun(); !why.empty()) {
    AppendConsole("  not started: " + why);
    return;
  }
  try {
    host_->StartAgent(prog_id, command_line);
  } catch (const std::exception& e) {
    // A host start that throws is only logged, and Refresh still runs afterwards.
    AppendConsole("  " + std::string(e.what()));
  }
  Refresh();
}

void HostWindow::AppendConsole(const std::string& line) {
  console_->appendPlainText(Q(line));
}

void HostWindow::Refresh() {
  const auto& settings = host_->Core().machine.Settings();
  const auto position = host_->Core().link->Position();
  const auto& dcc = settings.dcc;
  // The probe position is divided by this factor so it reads in the machine's units, in or mm. The
  // tip and DCC values are printed as stored, under their mm labels.
  const double unit = host_->Core().machine.UnitFactor();
  std::string text = fmt::format(
      "Machine  {}\n"
      "Probe  X {:.4f}  Y {:.4f}  Z {:.4f}  ({})\n"
      "Units  {}    Working plane  {}    Tip  {} ({:.3f} mm)\n"
      "DCC    {}    Remote control unit  {}\n"
      "Backoff {:.3f}  Clearance {:.3f}  Overdrive {:.3f} mm\n"
      "Probe speed {:.1f} mm/s  Touch speed {:.1f} mm/s  Altitude {:.3f} mm\n"
      "Commands waiting  {}",
      machine_control_->Describe(), position.x / unit, position.y / unit, position.z / unit,
      settings.inches ? "in" : "mm", settings.inches ? "inches" : "millimetres",
      PlaneName(settings.plane), settings.tip_name, settings.tip_diameter,
      settings.dcc_available ? "available" : "not available",
      settings.rcu_on_line ? "on line" : "off line", dcc.backoff, dcc.clearance, dcc.overdrive,
      dcc.probe_speed, dcc.touch_speed, dcc.altitude, host_->PendingCommands());
  // Each waiting command's text gets its own indented line, which is why the machine panel
  // scrolls.
  for (const auto& waiting : host_->Waiting()) text += "\n  " + waiting;
  machine_->setText(Q(text));
  export_results_->setEnabled(results::LastResults().has_value());
  // Both run on every refresh and do nothing when there is nothing new.
  StoreFinishedRun();
  ShowNewReportLines();
}

void HostWindow::ShowNewReportLines() {
  const auto& lines = host_->Core().report.Lines();
  // A shorter log means the report log was replaced. For example, with 120 lines shown and a new
  // log of 3, the view is cleared and all 3 lines are shown.
  if (lines.size() < report_lines_shown_) {  // another log: shown again whole
    report_->clear();
    report_lines_shown_ = 0;
  }
  if (lines.size() == report_lines_shown_) return;
  // Only the lines printed since: a long run's log is never rebuilt.
  QStringList added;
  for (std::size_t i = report_lines_shown_; i < lines.size(); ++i) added.append(Q(lines[i]));
  // One append for the whole batch, joined with newlines, after the text already shown.
  report_->appendPlainText(added.join(QLatin1Char('\n')));
  report_lines_shown_ = lines.size();
}

}  // namespace kenvar::app
