// kenvar scan-report: opens the target scan report dialog on the simulated
// host with the given files as the run's files, lets a scripted operator
// enter the tolerances and the identification and press OK, and prints the
// result list as the dialog held it and the records it appended.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_registry.h"
#include "host/feature_library.h"
#include "host/plot_server.h"
#include "host/scan_settings.h"
#include "i18n/string_resources.h"
#include "message_output.h"
#include "report/frm_target_scan_report.h"
#include "report/standalone_scan_agent.h"
#include "runner/scenario.h"
#include "sim/host/sim_host.h"
#include "ui/controls/list_item.h"
#include "ui/controls/list_view.h"
#include "ui/event_loop.h"
#include "ui/forms_operator_target.h"
#include "ui/headless_event_loop.h"
#include "ui/operator_actions.h"
#include "ui/transcript.h"

namespace kenvar::app {
namespace {

constexpr const char* kUsage =
    "scan-report [--inch] [--file-inch] [--plus T] [--minus T] [--id TEXT] TARGETS ACTUALS";
constexpr const char* kForm = report::kTargetScanReportName;

struct ScanReportOptions {
  bool inch = false;
  bool file_inch = false;
  std::optional<std::string> plus, minus, id;
  std::vector<std::string> files;
};

std::optional<ScanReportOptions> ParseOptions(const std::vector<std::string>& args,
                                              std::string& error) {
  ScanReportOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::optional<std::string>* value = nullptr;
    if (arg == "--inch") {
      options.inch = true;
    } else if (arg == "--file-inch") {
      options.file_inch = true;
    } else if (arg == "--plus") {
      value = &options.plus;
    } else if (arg == "--minus") {
      value = &options.minus;
    } else if (arg == "--id") {
      value = &options.id;
    } else if (arg.starts_with("--")) {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    } else {
      options.files.push_back(arg);
    }
    if (value == nullptr) continue;
    if (++i == args.size()) {
      error = "option '" + arg + "' needs a value";
      return std::nullopt;
    }
    *value = args[i];
  }
  if (options.files.size() != 2) {
    error = "give the target file and the actual point file";
    return std::nullopt;
  }
  return options;
}

// The operator of the command line: first the units of the actual file
// when they differ from the host's, then the plus box (leaving it copies it
// into the minus box), the minus box, the identification (checking its
// box first), then OK. Every
// message box is answered with its first button as it comes.
std::vector<ui::Action> OperatorActs(const ScanReportOptions& options, const ui::FormActions& forms,
                                     const report::FrmTargetScanReport& dialog,
                                     std::function<void()> before_ok) {
  std::vector<ui::Action> acts;
  acts.push_back({"wait until the list is filled",
                  [&dialog] { return dialog.Ready() ? std::string() : "the files are being read"; },
                  [] { return std::string(); }});
  if (options.file_inch != options.inch) {
    acts.push_back(forms.Click({kForm, "optUnits", options.file_inch ? 0 : 1}));
  }
  if (options.plus) {
    acts.push_back(forms.Click({kForm, "txtTolData", 0}));
    acts.push_back(forms.Type({kForm, "txtTolData", 0}, *options.plus));
  }
  if (options.minus) {
    acts.push_back(forms.Click({kForm, "txtTolData", 1}));
    acts.push_back(forms.Type({kForm, "txtTolData", 1}, *options.minus));
  }
  if (options.id) {
    acts.push_back(forms.SetValue({kForm, "chkIDData"}, 1));  // enables the I.D. box
    acts.push_back(forms.Click({kForm, "txtID"}));
    acts.push_back(forms.Type({kForm, "txtID"}, *options.id));
  }
  acts.push_back(ui::Do("read the result list", std::move(before_ok)));
  acts.push_back(forms.Click({kForm, "cmdOK"}));
  return acts;
}

bool CanAct(const ui::Action& act) {
  return !act.blocker || act.blocker().empty();
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> ResultRows(report::FrmTargetScanReport& dialog) {
  std::vector<std::string> rows;
  auto& list = dialog.Get<ui::ListView>("lvwOutput");
  for (int i = 1; i <= list.Count(); ++i) {
    const ui::ListItem& item = list.Item(i);
    std::string row = Trimmed(item.Text());
    for (int column = 1; column <= 4; ++column) row += " | " + Trimmed(item.SubItem(column));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> AppendedRecords(host::FeatureLibrary& fmc) {
  std::vector<std::string> records;
  fmc.ResetCommandList();
  for (host::Record record; fmc.GetNextRecord(record);) records.push_back(record.text);
  return records;
}

struct ScanReportRun {
  std::vector<std::string> rows;
  std::vector<std::string> records;
  bool file_failed = false;
  std::string stuck;
};

ScanReportRun RunDialog(const ScanReportOptions& options, ui::Transcript& transcript) {
  ScanReportRun run;
  const ui::ScopedHeadlessLoop loop;
  const ui::ScopedTranscript active(transcript);
  sim::SimHostOptions host_options;
  host_options.machine.inches = options.inch;
  auto host = sim::SimHost::Create(host_options);
  auto agent = std::make_shared<report::StandaloneScanAgent>(options.files[0], options.files[1]);
  if (!agent->Initialize(host->Attach(agent), "").ok) {
    run.stuck = "the report's agent could not start";
    return run;
  }
  i18n::ResetStrings();
  long language = 0;
  i18n::SelectLanguage(language);
  host::SharedScanSettings().fit_plot_object = agent->TargetPlotServer();
  auto dialog = std::make_shared<report::FrmTargetScanReport>();

  ui::FormsOperatorTarget target;
  const ui::FormActions forms(target);
  const ui::Action answer = forms.AnswerMessage(1);
  auto acts = OperatorActs(options, forms, *dialog, [&] { run.rows = ResultRows(*dialog); });
  std::size_t next = 0;
  loop->Operator().SetOperatorTurn([&] {
    if (CanAct(answer)) return answer.perform().empty();
    if (next < acts.size() && CanAct(acts[next])) return acts[next++].perform().empty();
    return false;
  });
  bool done = false;
  ui::Loop().Post([&] {
    dialog->Invoke(0, agent, false, false);
    done = true;
  });
  try {
    ui::Loop().WaitUntil([&] { return done; }, "scan-report: the dialog");
  } catch (const ui::StuckRun& stuck) {
    run.stuck = stuck.Report();
  }
  loop->Operator().SetOperatorTurn(nullptr);
  run.file_failed = dialog->TargetFileFailed() || dialog->ActualFileFailed();
  if (const auto fmc = agent->FMC()) run.records = AppendedRecords(*fmc);
  host::SharedScanSettings().fit_plot_object.reset();
  agent->Terminate();
  return run;
}

int RunScanReport(const std::vector<std::string>& args) {
  std::string error;
  const auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "kenvar scan-report: %s\nusage: kenvar %s\n", error.c_str(), kUsage);
    return 2;
  }
  ui::Transcript transcript;
  const ScanReportRun run = RunDialog(*options, transcript);
  for (const auto& row : run.rows) std::printf("%s\n", row.c_str());
  std::printf("records:\n");
  for (const auto& record : run.records) std::printf("%s\n", record.c_str());
  PrintMessageBoxes(transcript.Entries());
  if (!run.stuck.empty()) {
    std::fprintf(stderr, "kenvar scan-report: %s\n", run.stuck.c_str());
    return 1;
  }
  return run.file_failed ? 1 : 0;
}

const CommandRegistration kRegistration{
    "scan-report", kUsage,
    "open the target scan report on the simulated host, enter tolerances and an I.D., press OK "
    "and print the result list and the records",
    RunScanReport};

}  // namespace
}  // namespace kenvar::app
