#pragma once
// The host window of kenvar-gui: what the simulated machine shows (probe,
// units, plane, DCC parameters, remote control unit), a console for host
// commands with their completions and registers, the report log, the
// operator's hand at the machine, buttons that start the agents by ProgID,
// and the Scan menu and buttons that start either scan wizard, and a
// progress line for the scan that runs. Every run that finishes is stored in
// the results database. The Machine menu puts a controller's I++ DME server
// under the host instead of the simulated machine (machine_control.h), with
// its lamps in the status bar and an Abort beside the operator's hand. It reads the simulated host
// directly and refreshes on each of the host's activities (a command completed, an agent's run
// ended) and whenever a Kenvar form comes or goes: a thin view meant to follow whatever the host
// grows.

#include <QMainWindow>
#include <memory>
#include <string>

#include "run_progress.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kenvar::store {
class RunStorage;
}

namespace kenvar::app {

class ConsoleAgent;
class MachineControl;
class ResultsWindow;

class HostWindow : public QMainWindow {
 public:
  explicit HostWindow(std::shared_ptr<sim::SimHost> host);
  ~HostWindow() override;

  // Runs a host command from the console.
  void RunCommand(const std::string& command);
  // Starts the agent by ProgID with its command line.
  void StartAgent(const std::string& prog_id, const std::string& command_line);
  void Refresh();
  sim::SimHost& Host() const { return *host_; }
  MachineControl& Machine() const { return *machine_control_; }
  void AppendConsole(const std::string& line);
  // Opens the Results window (Results → "Results…"), or brings it up to
  // date and to the front.
  ResultsWindow& ShowResults();

 private:
  QWidget* MachinePanel();
  QWidget* ConsolePanel();
  QWidget* AgentPanel();
  // The Scan menu: either scan wizard, as its buttons on the agent panel.
  void AddScanMenu();
  // The Results menu: the Results window over the results database, and
  // "Export results…" of the last finished run (host_window_results.cpp).
  void AddResultsMenu();
  void ExportResults();
  // The status bar's progress line, and the host's activities that move it.
  void AddProgressLine();
  void OnActivity(const sim::HostActivity& activity);
  // A run that finished since the last refresh goes to the results
  // database; the console says where, or why not.
  void StoreFinishedRun();
  // Appends the report log's lines printed since the last refresh.
  void ShowNewReportLines();

  std::shared_ptr<sim::SimHost> host_;
  std::shared_ptr<ConsoleAgent> console_agent_;
  MachineControl* machine_control_ = nullptr;  // a child of the window
  int forms_listener_ = 0;
  QLabel* machine_ = nullptr;
  QLineEdit* command_ = nullptr;
  QPlainTextEdit* console_ = nullptr;
  QPlainTextEdit* report_ = nullptr;
  std::size_t report_lines_shown_ = 0;
  QComboBox* prog_id_ = nullptr;
  QLineEdit* command_line_ = nullptr;
  QAction* export_results_ = nullptr;
  ResultsWindow* results_window_ = nullptr;  // made when first shown
  QLabel* progress_ = nullptr;
  RunProgress run_progress_;
  std::unique_ptr<store::RunStorage> storage_;  // opened when the first run finishes
  std::string stored_run_;                      // the id of the last run stored
};

}  // namespace kenvar::app
