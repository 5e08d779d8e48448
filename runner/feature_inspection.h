#pragma once
// A feature of the simulated part measured and shown in its inspection
// report, with an operator who types entries at the report: what `kenvar
// inspect` runs headless and kenvar-gui's pictures of the report show on the
// desktop. The acts are plain calls; the caller decides when each one runs
// (an operator script's step, a desktop timer).

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "results/run_results.h"
#include "sim/host/sim_host.h"
#include "sim/operator/feature_scan_agent.h"

namespace kenvar::ui {
class Form;
}  // namespace kenvar::ui

namespace kenvar::runner {

// A row's entry on the Nominals/Tolerances tab: the texts of its N, P and M
// cells ("" leaves a cell alone).
struct RowEntry {
  std::string row;
  std::array<std::string, 3> cells;
};

// What the operator types at the report.
struct ReportEntries {
  std::vector<RowEntry> rows;
  std::optional<std::string> name;
  std::optional<std::string> id;
};

// The entry of `row` in `entries`, added when it is not there yet.
RowEntry& EntryFor(ReportEntries& entries, const std::string& row);

// One feature of the host's part, touched and best-fitted by a feature scan
// agent attached to the host. While it lives, the host's plot server of the
// feature is held for the report's form plot, as a scan's finish holds it.
class MeasuredFeature {
 public:
  // Throws kenvar::Error when the agent cannot start or the part has no
  // such feature.
  MeasuredFeature(sim::SimHost& host, const std::string& feature);
  ~MeasuredFeature();
  MeasuredFeature(const MeasuredFeature&) = delete;
  MeasuredFeature& operator=(const MeasuredFeature&) = delete;

  const std::shared_ptr<sim::FeatureScanAgent>& Agent() const { return agent_; }
  // Opens the report on the feature (modal) and returns its result.
  int ShowReport();
  // The results of the report's last OK or Repeat (nothing before one).
  const std::optional<results::RunResults>& Results() const { return results_; }
  // The records the report appended after the measurement's own.
  std::vector<std::string> ReportRecords() const;

 private:
  std::shared_ptr<sim::FeatureScanAgent> agent_;
  std::size_t measured_records_ = 0;
  std::optional<results::RunResults> results_;
};

// One act of the operator at the report.
struct ReportAct {
  std::string what;
  std::function<void()> act;
};

// The operator's hands at the shown report. An entry the report does not
// take (a row its layout lacks, a locked cell) is refused: the reason goes
// to standard error and the acts after it do nothing.
class ReportHands {
 public:
  // `program` names the program in the messages ("kenvar inspect").
  explicit ReportHands(std::string program) : program_(std::move(program)) {}

  // The Nominals/Tolerances tab and each row's cells, then the Format tab,
  // the name and the I.D.
  std::vector<ReportAct> EntryActs(const ReportEntries& entries);

  static ui::Form* Report();
  static bool Showing(const char* form);
  // Clicks the report's tab of `key` ("Format", "NomTol", "FormPlot").
  static void ChooseTab(const std::string& key);
  static void Press(const std::string& button);
  // Scrolls the report's rows until `row` (a mnemonic) shows; its place in
  // the grid, or -1 when the report has no such row.
  static int ShowRow(const std::string& row);

  bool Refused() const { return refused_; }
  // Ends the entries; `why` ("" when a message box said it already) goes
  // to standard error.
  void Refuse(const std::string& why);

 private:
  ReportAct Act(std::string what, std::function<void()> act);
  void EnterRow(const RowEntry& entry);
  void TypeCells(ui::Form& report, int grid_row, const RowEntry& entry);

  std::string program_;
  bool refused_ = false;
};

}  // namespace kenvar::runner
