/*
 * Scans one feature of the simulated part through an agent attached to the host, opens the
 * inspection report on it, and drives the report's controls the way an operator would.
 * MeasuredFeature counts the records the scan leaves, so the report's later records can be told
 * apart. For its whole life it also holds the feature's plot server in the shared scan settings.
 * ReportHands builds deferred acts, and once one of them refuses an entry, every later act does
 * nothing.
 */
#include "runner/feature_inspection.h"

#include <cstdio>
#include <map>

#include "agent/run_results.h"
#include "host/object_factory.h"
#include "host/plot_server.h"
#include "host/prog_ids.h"
#include "host/scan_settings.h"
#include "inspection/form_inspection_rpt.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "sim/operator/feature_scan.h"
#include "ui/controls/check_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/text_box.h"
#include "ui/forms_operator_target.h"

namespace kenvar::runner {
namespace {

constexpr const char* kReport = inspection::kFormInspectionRptName;

// The host's best-fit plot server of each feature kind.
const std::map<std::string, const char*> kPlotServers{{"plane", host::progid::kPlotPlane},
                                                      {"circle", host::progid::kPlotCircle},
                                                      {"sphere", host::progid::kPlotSphere},
                                                      {"cylinder", host::progid::kPlotCylinder},
                                                      {"cone", host::progid::kPlotCone}};

// The slot is cleared first, so a feature with no plot server, or one whose creation throws,
// leaves the slot empty rather than holding a previous feature's server.
void HoldPlotServer(const std::string& feature) {
  auto& held = host::SharedScanSettings().fit_plot_object;
  held.reset();
  const auto server = kPlotServers.find(feature);
  if (server == kPlotServers.end()) return;
  try {
    held = host::Factory().CreateAs<host::PlotServer>(server->second);
  } catch (const Error&) {
    // No server: the form plot stays empty.
  }
}

// The records the library holds after the first `skip`.
std::vector<std::string> RecordsAfter(host::FeatureLibrary& fmc, std::size_t skip) {
  std::vector<std::string> texts;
  host::Record record;
  // Rewinds the library's record list, so every call counts from the first record regardless of
  // earlier reads.
  fmc.ResetCommandList();
  for (std::size_t n = 0; fmc.GetNextRecord(record); ++n) {
    if (n >= skip) texts.push_back(record.text);
  }
  return texts;
}

}  // namespace

// Finds the row by linear search or appends it. The returned reference points into the vector, so
// a later append may invalidate it.
RowEntry& EntryFor(ReportEntries& entries, const std::string& row) {
  for (RowEntry& entry : entries.rows) {
    if (entry.row == row) return entry;
  }
  return entries.rows.emplace_back(RowEntry{row, {}});
}

MeasuredFeature::MeasuredFeature(sim::SimHost& host, const std::string& feature)
    : agent_(std::make_shared<sim::FeatureScanAgent>()) {
  // The agent must be initialised with the host's context before FMC() is used; failure throws
  // instead of running the scan.
  if (!agent_->Initialize(host.Attach(agent_), "").ok) {
    throw Error(5000, "MeasuredFeature", "the host's common data cannot be reached");
  }
  auto& fmc = *agent_->FMC();
  sim::RunFeatureScan(
      fmc, sim::PlanFeatureScan(host.Core().machine.GetPart(), feature),
      platform::ParentDirectory(host.ProgramInformationFile()),
      [this](const host::Command& command) { agent_->InternalSendCommand(command); });
  // The count is taken right after the scan, so ReportRecords later returns only the records the
  // report appended.
  measured_records_ = RecordsAfter(fmc, 0).size();
  HoldPlotServer(feature);
}

MeasuredFeature::~MeasuredFeature() {
  // Clears the shared slot whatever it holds at this point, not only a server this object placed
  // there.
  host::SharedScanSettings().fit_plot_object.reset();
}

int MeasuredFeature::ShowReport() {
  std::string feature_name;
  inspection::SavedRows rows;
  inspection::SavedColumns columns;
  const auto report = std::make_shared<inspection::FormInspectionRpt>();
  const int result = report->Invoke(0, agent_, feature_name, false, false, rows, columns);
  // Results are replaced only when the report accepted a feature, so a cancelled report keeps the
  // previous results.
  if (report->AcceptedFeature()) {
    results::RunResults finished;
    finished.kind = results::RunKind::kInspection;
    finished.run = agent::ResultsRunOf(*agent_, agent_->Name(), report->AcceptedId());
    finished.feature = report->AcceptedFeature();
    results_ = std::move(finished);
  }
  return result;
}

std::vector<std::string> MeasuredFeature::ReportRecords() const {
  return RecordsAfter(*agent_->FMC(), measured_records_);
}

ui::Form* ReportHands::Report() {
  return ui::FormsOperatorTarget::FindForm(kReport);
}

bool ReportHands::Showing(const char* form) {
  const ui::Form* found = ui::FormsOperatorTarget::FindForm(form);
  return found != nullptr && found->Visible();
}

void ReportHands::ChooseTab(const std::string& key) {
  Report()->Get<ui::TabStrip>("tabReport").OperatorClickTab(key);
}

void ReportHands::Press(const std::string& button) {
  Report()->Get<ui::CommandButton>(button).OperatorClick();
}

void ReportHands::Refuse(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "%s: %s\n", program_.c_str(), why.c_str());
  refused_ = true;
}

ReportAct ReportHands::Act(std::string what, std::function<void()> act) {
  // refused_ is checked when the act runs, not when it is built, so a refusal by an earlier act
  // turns all later ones into no-ops.
  return {std::move(what), [this, act = std::move(act)] {
            if (!refused_) act();
          }};
}

std::vector<ReportAct> ReportHands::EntryActs(const ReportEntries& entries) {
  std::vector<ReportAct> acts;
  // The tab is chosen only when there are rows to type.
  if (!entries.rows.empty())
    acts.push_back(Act("Nominals/Tolerances tab", [] { ChooseTab("NomTol"); }));
  for (const RowEntry& entry : entries.rows) {
    // The entry is copied into the closure, so the acts stay usable after `entries` is gone.
    acts.push_back(Act("enter row " + entry.row, [this, entry] { EnterRow(entry); }));
  }
  acts.push_back(Act("Format tab", [] { ChooseTab("Format"); }));
  // Clicking the box gives it focus, so the typed text lands in that box.
  const auto type_into = [](const char* control, const std::string& text) {
    Report()->Get<ui::TextBox>(control).OperatorClick();
    Report()->OperatorType(text);
  };
  if (entries.name) {
    acts.push_back(Act("type the name",
                       [type_into, name = *entries.name] { type_into("txtFeatureName", name); }));
  }
  if (entries.id) {
    acts.push_back(Act("type the I.D.", [type_into, id = *entries.id] {
      auto& check = Report()->Get<ui::CheckBox>("chkIDData");
      // Clicking an already checked box would uncheck it, so it is clicked only when unchecked.
      if (!check.Checked()) check.OperatorClick();
      type_into("txtID", id);
    }));
  }
  return acts;
}

int ReportHands::ShowRow(const std::string& row) {
  ui::Form& report = *Report();
  auto& scroll = report.Get<ui::ScrollBar>("vsResults");
  // A row's title is the mark and its mnemonic (":DI").
  const std::string title = inspection::kRowTitleMark + row;
  // Tries every scroll position from Min to Max and checks each visible grid slot. The first match
  // returns with the scroll left there, so the row stays visible for typing.
  for (int position = scroll.Min(); position <= scroll.Max(); ++position) {
    scroll.SetValue(position);
    for (int grid_row = 0; grid_row < inspection::kGridRows; ++grid_row) {
      if (report.Get<ui::TextBox>("txtRowTitle", grid_row).Text() == title) return grid_row;
    }
  }
  return -1;
}

void ReportHands::EnterRow(const RowEntry& entry) {
  const int grid_row = ShowRow(entry.row);
  if (grid_row < 0) {
    Refuse("the report of this feature has no row " + entry.row);
  } else {
    TypeCells(*Report(), grid_row, entry);
  }
}

void ReportHands::TypeCells(ui::Form& report, int grid_row, const RowEntry& entry) {
  // The three cells are N, P and M; empty texts are skipped. A locked cell refuses and stops the
  // loop, leaving earlier cells typed but the row not entered.
  for (int box = 0; box < 3; ++box) {
    if (entry.cells[box].empty()) continue;
    auto& cell = report.Get<ui::TextBox>("txtData", grid_row * inspection::kGridColumns + box);
    if (cell.Locked()) {
      // Box 0 is the nominal; boxes 1 and 2 are named tolerance in the message.
      Refuse("the row " + entry.row + " takes no " + (box == 0 ? "nominal" : "tolerance"));
      return;
    }
    cell.OperatorClick();
    report.OperatorType(entry.cells[box]);
  }
  // Leaving the row's last cell enters it.
  report.Get<ui::TextBox>("txtData", grid_row * inspection::kGridColumns + 5).OperatorClick();
}

}  // namespace kenvar::runner
