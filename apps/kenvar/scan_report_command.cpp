// kenvar scan-report: opens the target scan report dialog on the simulated
// host with the given files as the run's files, lets a scripted operator
// enter the tolerances and the identification and press OK, and prints the
// result list as the dialog held it and the records it appended.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "command_registry.h"
#include "host/feature_library.h"
#include "host/object_factory.h"
#include "host/plot_server.h"
#include "host/prog_ids.h"
#include "host/scan_settings.h"
#include "message_output.h"
#include "option_values.h"
#include "report/frm_target_scan_report.h"
#include "runner/scenario.h"
#include "scan_agent_session.h"
#include "sim/host/sim_host.h"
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

// Nothing when the report is to open, else the exit status.
std::optional<int> ParseOptions(const std::vector<std::string>& args, ScanReportOptions& options) {
  CommandLine line("scan-report", kUsage);
  line.Switch("--inch", [&options] { options.inch = true; })
      .Switch("--file-inch", [&options] { options.file_inch = true; })
      .Value("--plus",
             [&options](const std::string& v) {
               return TakeNumber(v, kTolerance, options.plus.emplace());
             })
      .Value("--minus",
             [&options](const std::string& v) {
               return TakeMinusTolerance(v, options.minus.emplace());
             })
      .Value("--id",
             [&options](const std::string& v) {
               options.id = v;
               return std::string();
             })
      .Operands([&options](const std::string& v) {
        if (options.files.size() == 2) return "a third file '" + v + "'";
        options.files.push_back(v);
        return std::string();
      });
  if (const auto status = line.Parse(args)) return status;
  if (options.files.size() != 2) {
    return line.UsageError("give the target file and the actual point file");
  }
  return std::nullopt;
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
    std::string row = Trimmed(list.RowText(i, 0));
    for (int column = 1; column <= 4; ++column) row += " | " + Trimmed(list.RowText(i, column));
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
  bool report_closed = false;
  std::string stuck;
};

// The wizard's first pages as an operator walks them to the target file:
// automatic mode, Next, the working plane as it is, Next, the target file.
std::vector<ui::Action> WizardActs(const ScanAgentSession& session, const ui::FormActions& forms,
                                   const std::string& target_file) {
  return {WhenWizardWaits(session, forms.SetValue({agent::kWizardVododAzaz, "optMode", 1}, 1)),
          AtWaitingWizard(session, forms, "cmdNext"), AtWaitingWizard(session, forms, "cmdNext"),
          WhenWizardWaits(
              session, forms.SetText({agent::kWizardVododAzaz, "txtTargetFileSpec"}, target_file))};
}

// The report as the agent's finish opens it, the actual file as the run's
// data file; what it left is read before the agent ends.
void ShowReport(const ScanAgentSession& session, report::FrmTargetScanReport& dialog,
                const ScanReportOptions& options, ScanReportRun& run) {
  const auto& agent = session.agent;
  agent->SetFileName(options.files[1]);
  auto& settings = host::SharedScanSettings();
  settings.fit_plot_object = host::Factory().CreateAs<host::PlotServer>(host::progid::kPlotTarget);
  dialog.Invoke(0, agent, false, false);
  settings.fit_plot_object.reset();
  run.file_failed = dialog.TargetFileFailed() || dialog.ActualFileFailed();
  if (const auto fmc = agent->FMC()) run.records = AppendedRecords(*fmc);
  run.report_closed = true;
}

ScanReportRun RunDialog(const ScanReportOptions& options, ui::Transcript& transcript) {
  ScanReportRun run;
  const ui::ScopedHeadlessLoop loop;
  const ui::ScopedTranscript active(transcript);
  sim::SimHostOptions host_options;
  host_options.machine.inches = options.inch;
  const ScanAgentSession session = StartScanAgent(host_options);
  const auto dialog = std::make_shared<report::FrmTargetScanReport>();

  ui::FormsOperatorTarget target;
  const ui::FormActions forms(target);
  const ui::Action answer = forms.AnswerMessage(1);
  auto acts = WizardActs(session, forms, options.files[0]);
  acts.push_back(ui::Do("open the target scan report", [&] {
    ui::Loop().Post([&] { ShowReport(session, *dialog, options, run); });
  }));
  for (auto& act : OperatorActs(options, forms, *dialog, [&] { run.rows = ResultRows(*dialog); })) {
    acts.push_back(std::move(act));
  }
  ui::Action cancel = AtWaitingWizard(session, forms, "cmdCancel");
  acts.push_back({cancel.what,
                  [&run, blocker = cancel.blocker] {
                    return run.report_closed ? blocker() : "the report is open";
                  },
                  cancel.perform});
  std::size_t next = 0;
  loop->Operator().SetOperatorTurn([&] {
    if (CanAct(answer)) return answer.perform().empty();
    if (next < acts.size() && CanAct(acts[next])) return acts[next++].perform().empty();
    return false;
  });
  try {
    ui::Loop().WaitUntil([&] { return run.report_closed && session.agent->Terminating(); },
                         "scan-report: the report and the scan agent's end");
  } catch (const ui::StuckRun& stuck) {
    run.stuck = stuck.Report();
  }
  loop->Operator().SetOperatorTurn(nullptr);
  return run;
}

int RunScanReport(const std::vector<std::string>& args) {
  ScanReportOptions options;
  if (const auto status = ParseOptions(args, options)) return *status;
  ui::Transcript transcript;
  const ScanReportRun run = RunDialog(options, transcript);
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
