// kenvar inspect: measures one feature of the simulated part (touch points
// and a best fit), opens the inspection report on it with an operator who
// enters the given nominals, tolerances, name and I.D. and presses a
// button, then prints the result, the records the report appended and the
// host's report of them.
//
// The report is opened for the simulated host's feature scan agent (the
// host objects and a send that waits for the host), standing in for the scan
// agents, which cannot be started here yet.
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_registry.h"
#include "i18n/message_box_options.h"
#include "inspection/form_inspection_rpt.h"
#include "message_output.h"
#include "platform/error.h"
#include "results_output.h"
#include "runner/feature_inspection.h"
#include "sim/host/sim_host.h"
#include "sim/operator/feature_scan.h"
#include "sim/operator/feature_scan_agent.h"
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
    "[--button ok|cancel|repeat|remeasure] [--results FILE.qif|.csv|.json]";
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
};

int UsageError(const std::string& why) {
  std::fprintf(stderr, "kenvar inspect: %s\nusage: kenvar %s\n", why.c_str(), kUsage);
  return 2;
}

// "ROW=VALUE" into the row and its value; false without "=" or either side.
bool SplitEntry(const std::string& text, std::string& row, std::string& value) {
  const auto equals = text.find('=');
  if (equals == std::string::npos || equals == 0 || equals + 1 == text.size()) return false;
  row = text.substr(0, equals);
  value = text.substr(equals + 1);
  return true;
}

// Returns the exit status of a usage error, or -1.
int ParseArguments(const std::vector<std::string>& args, InspectRun& run) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (i + 1 >= args.size()) return UsageError("unknown option or missing value: " + arg);
    const std::string& value = args[++i];
    std::string row, text;
    if (arg == "--feature") {
      run.feature = value;
    } else if (arg == "--part") {
      run.part = value;
    } else if (arg == "--nominal" || arg == "--tol") {
      if (!SplitEntry(value, row, text))
        return UsageError("expected ROW=VALUE, got '" + value + "'");
      runner::RowEntry& entry = runner::EntryFor(run.entries, row);
      if (arg == "--nominal") {
        entry.cells[0] = text;
      } else {
        const auto comma = text.find(',');
        entry.cells[1] = text.substr(0, comma);
        if (comma != std::string::npos) entry.cells[2] = text.substr(comma + 1);
      }
    } else if (arg == "--name") {
      run.entries.name = value;
    } else if (arg == "--id") {
      run.entries.id = value;
    } else if (arg == "--results") {
      if (const std::string why = ResultsPathError(value); !why.empty()) return UsageError(why);
      run.results = value;
    } else if (arg == "--button") {
      const auto found = kButtons.find(value);
      if (found == kButtons.end()) return UsageError("unknown button '" + value + "'");
      run.button = found->second;
    } else {
      return UsageError("unknown option: " + arg);
    }
  }
  bool known = false;
  for (const auto feature : sim::kScanFeatures) known = known || feature == run.feature;
  if (!known) return UsageError("--feature must be plane, circle, sphere, cylinder or cone");
  return -1;
}

// The part to measure: the default part, `--part`'s solids, or the default
// solids with `--part`'s inspection settings when it names no solid.
sim::Part PartOf(const InspectRun& run) {
  if (!run.part) return sim::DefaultPart();
  sim::Part part = sim::ParsePart(*run.part);
  if (!part.specs.empty()) return part;
  return sim::ParsePart(std::string(sim::kDefaultPartSpec) + ";" + *run.part);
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
  ui::ScopedHeadlessLoop loop;
  ui::Transcript transcript;
  const ui::ScopedTranscript active(transcript);
  sim::SimHostOptions options;
  options.part = PartOf(run);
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
  if (run.results) {
    const auto& finished = feature.Results();
    if (!WriteRunResults("inspect", *run.results, finished ? &*finished : nullptr)) return 1;
  }
  return 0;
}

int RunInspect(const std::vector<std::string>& args) {
  InspectRun run;
  try {
    if (const int usage = ParseArguments(args, run); usage >= 0) return usage;
    PartOf(run);
  } catch (const Error& error) {
    return UsageError(error.Description());
  }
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
