// kenvar inspect: measures one feature of the simulated part (touch points
// and a best fit), opens the inspection report on it with an operator who
// enters the given nominals, tolerances, name and I.D. and presses a
// button, then prints the result, the records the report appended and the
// host's report of them.
//
// The report is opened for the simulated host's feature scan agent (the
// host objects and a send that waits for the host), standing in for the scan
// agents, which cannot be started here yet.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "command_registry.h"
#include "i18n/message_box_options.h"
#include "inspection/form_inspection_rpt.h"
#include "machine_options.h"
#include "message_output.h"
#include "option_values.h"
#include "platform/error.h"
#include "results_output.h"
#include "results_storage.h"
#include "runner/feature_inspection.h"
#include "sim/host/sim_host.h"
#include "sim/operator/feature_scan.h"
#include "sim/operator/feature_scan_agent.h"
#include "store/database_location.h"
#include "ui/forms_operator_target.h"
#include "ui/headless_event_loop.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"
#include "ui/transcript.h"

namespace kenvar::app {
namespace {

constexpr const char* kUsage =
    "inspect --feature plane|circle|sphere|cylinder|cone [--part SPEC] [--nominal ROW=VALUE]... "
    "[--tol ROW=PLUS[,MINUS]]... [--name NAME] [--id TEXT] "
    "[--button ok|cancel|repeat|remeasure] [--results FILE.qif|.csv|.json] [--db URL] "
    "[--machine ipp://HOST[:PORT] [--home] [--ipp-log FILE]]";
constexpr const char* kReport = inspection::kFormInspectionRptName;
constexpr const char* kMessageBox = "frmMessageBox";

const std::map<std::string, const char*> kButtons{{"ok", "cmdOK"},
                                                  {"cancel", "cmdCancel"},
                                                  {"repeat", "cmdRepeat"},
                                                  {"remeasure", "cmdRemeasure"}};

struct InspectRun {
  std::string feature;
  std::optional<std::string> part;
  runner::ReportEntries entries;
  std::string button = "cmdOK";
  std::optional<std::string> results;
  std::optional<std::string> db;
  MachineOptions machine;
};

// The part to measure: the default part, `--part`'s solids, or the default
// solids with `--part`'s inspection settings when it names no solid.
sim::Part PartOf(const InspectRun& run) {
  if (!run.part) return sim::DefaultPart();
  sim::Part part = sim::ParsePart(*run.part);
  if (!part.specs.empty()) return part;
  return sim::ParsePart(std::string(sim::kDefaultPartSpec) + ";" + *run.part);
}

// "ROW=VALUE" into the row and its value; false without "=" or either side.
bool SplitEntry(const std::string& text, std::string& row, std::string& value) {
  const auto equals = text.find('=');
  if (equals == std::string::npos || equals == 0 || equals + 1 == text.size()) return false;
  row = text.substr(0, equals);
  value = text.substr(equals + 1);
  return true;
}

std::string TakeNominal(runner::ReportEntries& entries, const std::string& text) {
  std::string row, value;
  if (!SplitEntry(text, row, value)) return "expected ROW=VALUE, got '" + text + "'";
  return TakeNumber(value, kCoordinate, runner::EntryFor(entries, row).cells[0]);
}

// "ROW=PLUS[,MINUS]": the report's tolerance cells take a sign.
std::string TakeTolerance(runner::ReportEntries& entries, const std::string& text) {
  std::string row, value;
  if (!SplitEntry(text, row, value)) return "expected ROW=PLUS[,MINUS], got '" + text + "'";
  const auto fields = Fields(value);
  if (fields.size() > 2) return "expected ROW=PLUS[,MINUS], got '" + text + "'";
  std::array<std::string, 2> typed;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (auto why = TakeNumber(fields[i], kSignedTolerance, typed[i]); !why.empty()) return why;
  }
  runner::RowEntry& entry = runner::EntryFor(entries, row);
  entry.cells[1] = typed[0];
  if (fields.size() == 2) entry.cells[2] = typed[1];
  return {};
}

// Nothing when the feature is to be measured, else the exit status.
std::optional<int> ParseArguments(const std::vector<std::string>& args, InspectRun& run) {
  CommandLine line("inspect", kUsage);
  line.Value("--feature",
             [&run](const std::string& v) {
               const bool known =
                   std::ranges::find(sim::kScanFeatures, v) != std::end(sim::kScanFeatures);
               if (!known)
                 return std::string("--feature must be plane, circle, sphere, cylinder or cone");
               run.feature = v;
               return std::string();
             })
      .Value("--part",
             [&run](const std::string& v) {
               run.part = v;
               try {
                 (void)PartOf(run);
               } catch (const Error& error) {
                 return error.Description();
               }
               return std::string();
             })
      .Value(
          "--nominal", [&run](const std::string& v) { return TakeNominal(run.entries, v); }, true)
      .Value(
          "--tol", [&run](const std::string& v) { return TakeTolerance(run.entries, v); }, true)
      .Value("--name",
             [&run](const std::string& v) {
               run.entries.name = v;
               return std::string();
             })
      .Value("--id",
             [&run](const std::string& v) {
               run.entries.id = v;
               return std::string();
             })
      .Value("--results",
             [&run](const std::string& v) {
               run.results = v;
               return ResultsPathError(v);
             })
      .Value("--db",
             [&run](const std::string& v) {
               run.db = v;
               return store::DatabaseUrlError(v);
             })
      .Value("--button", [&run](const std::string& v) {
        const auto found = kButtons.find(v);
        if (found == kButtons.end()) return "unknown button '" + v + "'";
        run.button = found->second;
        return std::string();
      });
  AddMachineOptions(line, run.machine);
  if (const auto status = line.Parse(args)) return status;
  if (run.feature.empty())
    return line.UsageError("--feature must be plane, circle, sphere, cylinder or cone");
  if (const auto why = CheckMachineOptions(run.machine); !why.empty()) return line.UsageError(why);
  return std::nullopt;
}

// The operator at the report: every step waits until the report shows and
// waits for no host command; a refused entry ends the report with Cancel.
class ReportOperator {
 public:
  ReportOperator(ui::EventLoop& loop, const sim::FeatureScanAgent& agent)
      : script_(loop), agent_(agent) {}

  void Plan(const InspectRun& run) {
    for (runner::ReportAct& act : hands_.EntryActs(run.entries)) {
      script_.Add(ui::Do(std::move(act.what), std::move(act.act))).When(Ready());
    }
    script_
        .Add(ui::Do("press " + run.button,
                    [this, button = run.button] {
                      runner::ReportHands::Press(hands_.Refused() ? "cmdCancel" : button);
                    }))
        .When(Ready());
    script_.Add(ui::Do("answer what the report asks", [this] { AnswerMessages(); }))
        .When(ui::When([] { return Showing(kMessageBox) || !Showing(kReport); },
                       "a message, or the report has closed"));
  }

  bool Refused() const { return hands_.Refused(); }
  const std::string& Failure() const { return script_.Failure(); }

 private:
  static bool Showing(const char* name) { return runner::ReportHands::Showing(name); }

  ui::Guard Ready() const {
    return ui::When([this] { return Showing(kReport) && agent_.Idle(); },
                    "the report shows and waits for no host command");
  }

  // A refused name shows a message: the operator reads it, answers, and
  // cancels the report; a question about a name in use is answered Yes.
  void AnswerMessages() {
    if (!Showing(kMessageBox)) return;
    ui::FormActions(target_).AnswerMessage(i18n::message_result::kYes).perform();
    if (Showing(kMessageBox)) {
      ui::FormActions(target_).AnswerMessage(i18n::message_result::kOk).perform();
      hands_.Refuse("");  // the message goes to standard error with the others
    }
    script_.Add(ui::Do("cancel the report", [] { runner::ReportHands::Press("cmdCancel"); }))
        .When(Ready());
  }

  ui::OperatorScript script_;
  const sim::FeatureScanAgent& agent_;
  ui::FormsOperatorTarget target_;
  runner::ReportHands hands_{"kenvar inspect"};
};

void PrintLines(const char* heading, const std::vector<std::string>& lines) {
  std::printf("%s\n", heading);
  for (const auto& line : lines) std::printf("%s\n", line.c_str());
}

int Inspect(const InspectRun& run) {
  RunStorage storage("inspect", run.db);
  ui::ScopedHeadlessLoop loop;
  ui::Transcript transcript;
  const ui::ScopedTranscript active(transcript);
  sim::SimHostOptions options;
  options.part = PartOf(run);
  options.link = MachineLink(run.machine);
  auto host = sim::SimHost::Create(options);
  runner::MeasuredFeature feature(*host, run.feature);
  ReportOperator person(*loop, *feature.Agent());
  person.Plan(run);
  const int result = feature.ShowReport();
  if (!person.Failure().empty()) throw Error(5000, "kenvar inspect", person.Failure());
  const auto records = feature.ReportRecords();
  // The part program runs the records: the host reports what they say.
  for (const auto& record : records) feature.Agent()->InternalSendCommand(record);
  PrintMessageBoxes(transcript.Entries());
  std::printf("result %d\n", result);
  PrintLines("records:", records);
  PrintLines("report:", host->Core().report.Lines());
  if (person.Refused()) return 1;
  const auto& finished = feature.Results();
  storage.Store(finished ? &*finished : nullptr);
  if (run.results) {
    if (!WriteRunResults("inspect", *run.results, finished ? &*finished : nullptr)) return 1;
  }
  return 0;
}

int RunInspect(const std::vector<std::string>& args) {
  InspectRun run;
  if (const auto status = ParseArguments(args, run)) return *status;
  if (run.results && !ResultsFileFree("inspect", *run.results)) return 1;
  try {
    return Inspect(run);
  } catch (const ui::StuckRun& stuck) {
    std::fprintf(stderr, "kenvar inspect: the run got stuck: %s\n", stuck.Report().c_str());
  } catch (const Error& error) {
    std::fprintf(stderr, "kenvar inspect: %s\n", error.Description().c_str());
  }
  return 1;
}

const CommandRegistration kRegistration{
    "inspect", kUsage,
    "measure a feature of the simulated part and run its inspection report as an operator would",
    RunInspect};

}  // namespace
}  // namespace kenvar::app
