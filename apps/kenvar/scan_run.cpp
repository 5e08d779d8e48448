// kenvar scan target | unknown, once the options are parsed: the files are
// checked before the first command moves the machine, the scan runs through
// the scenario runner with its transcript streamed (to --transcript's file,
// or nowhere: only what the end needs is kept), and the command prints the
// host's report, "instructions:" and the instruction list. A missed touch
// stops the run: the operator cancels, the points measured before it are
// written to the output file, and the command names the target.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "agent/finish_commands.h"
#include "host_report_text.h"
#include "i18n/message_box_options.h"
#include "message_output.h"
#include "missed_touch.h"
#include "platform/text_util.h"
#include "results/last_results.h"
#include "results_output.h"
#include "results_storage.h"
#include "scan_command.h"
#include "sim/companions/output_agents.h"
#include "ui/forms_operator_target.h"
#include "ui/operator_actions.h"

namespace kenvar::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTargetWizard = "frmVododAzaz";

// Why nothing could be written at `path` ("" when it can): a missing or
// unwritable folder, or something there that is no file to replace.
std::string CannotWrite(const std::string& path) {
  const fs::path file(path);
  const fs::path folder = file.parent_path();
  std::error_code error;
  if (!fs::is_directory(folder, error)) return "the folder " + folder.string() + " does not exist";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "the folder " + folder.string() + " is not writable";
  }
  if (!fs::exists(file, error)) return {};
  if (!fs::is_regular_file(file, error)) return path + " is not a file";
  if (::access(path.c_str(), W_OK) != 0) return path + " is not writable";
  return {};
}

// When the file was last written; nothing when it is not there.
std::optional<fs::file_time_type> WrittenAt(const std::string& path) {
  std::error_code error;
  const auto time = fs::last_write_time(path, error);
  return error ? std::nullopt : std::optional(time);
}

// The output agent's format code of a target scan's output file.
int TargetOutputFormat(const std::string& output) {
  const std::string ext = platform::ToUpperAscii(fs::path(output).extension().string());
  if (ext == ".CDL") return 2;
  if (ext == ".DXF") return 3;
  if (ext == ".IGS") return 4;
  return 1;
}

class ScanRun {
 public:
  explicit ScanRun(const ScanOptions& options)
      : options_(options),
        command_(options.kind == ScanKind::kTarget ? "scan target" : "scan unknown") {}

  int Go();

 private:
  // "" when the files allow the run to start.
  std::string CheckFiles();
  Scenario Prepare();
  ui::Action CancelAfterMiss();
  ui::Action AgreeToCancelAfterMiss();
  std::vector<std::string> KeepMeasuredPoints();
  std::string Outcome(const ScenarioResult& result);
  int Fail(const std::string& why) const {
    std::fprintf(stderr, "kenvar %s: %s\n", command_.c_str(), why.c_str());
    return 1;
  }

  const ScanOptions& options_;
  const std::string command_;
  std::ofstream transcript_;
  MissedTouchWatch touches_;
  bool cancelled_ = false;
  std::optional<std::size_t> discard_question_;  // the box AgreeToCancelAfterMiss answered
  ui::FormsOperatorTarget target_;
  ui::FormActions forms_{target_};
};

std::string ScanRun::CheckFiles() {
  if (options_.kind == ScanKind::kTarget && !fs::is_regular_file(options_.targets)) {
    return "cannot read the target file " + options_.targets;
  }
  if (const auto why = CannotWrite(options_.output); !why.empty()) {
    return "cannot write the output file " + options_.output + ": " + why;
  }
  if (!options_.transcript) return {};
  if (const auto why = CannotWrite(*options_.transcript); !why.empty()) {
    return "cannot write the transcript " + *options_.transcript + ": " + why;
  }
  transcript_.open(*options_.transcript, std::ios::binary | std::ios::trunc);
  return transcript_ ? "" : "cannot write the transcript " + *options_.transcript;
}

// Once a touch was missed and the wizard waits again: Cancel, once.
ui::Action ScanRun::CancelAfterMiss() {
  const ui::Action cancel = forms_.Click({kTargetWizard, "cmdCancel"});
  return {"cancel the run after the missed touch",
          [this, cancel] {
            if (!touches_.Missed() || cancelled_) return std::string("no touch missed");
            return cancel.blocker();
          },
          [this, cancel] {
            cancelled_ = true;
            return cancel.perform();
          }};
}

// The wizard asks before the measured points go: yes, since the closing
// commands write them to the output file all the same.
ui::Action ScanRun::AgreeToCancelAfterMiss() {
  const ui::Action yes = forms_.AnswerMessage(i18n::message_result::kYes);
  return {"agree to cancel after the missed touch",
          [this, yes] { return cancelled_ ? yes.blocker() : std::string("not cancelled"); },
          [this, yes] {
            discard_question_ = touches_.MessageBoxes();
            return yes.perform();
          }};
}

// What the finish would have written: the points measured before the miss,
// by the host's output agent.
std::vector<std::string> ScanRun::KeepMeasuredPoints() {
  if (!cancelled_) return {};
  const auto command = agent::PontelOutputCommand(TargetOutputFormat(options_.output),
                                                  sim::companions::RunScanDataFile(), options_.inch,
                                                  options_.output);
  if (!command) return {};
  return {*command};
}

Scenario ScanRun::Prepare() {
  Scenario scenario = ScanScenario(options_);
  scenario.kept_kinds = {std::string(ui::transcript_kind::kMessageBox), "host message",
                         "agent error"};
  scenario.watch = [this](const ui::TranscriptEntry& entry) { touches_.See(entry); };
  scenario.watched_kinds = {MissedTouchWatch::kKinds.begin(), MissedTouchWatch::kKinds.end()};
  if (transcript_.is_open()) {
    scenario.transcript_lines = [this](const std::string& line) { transcript_ << line; };
  }
  if (options_.kind == ScanKind::kTarget) {
    scenario.standing_acts.push_back(CancelAfterMiss());
    scenario.standing_acts.push_back(AgreeToCancelAfterMiss());
    scenario.steps_dropped = [this] { return cancelled_; };
    scenario.closing_commands = [this] { return KeepMeasuredPoints(); };
  }
  return scenario;
}

// How the run ended: "" when normally, else why not. What the agent showed
// the operator goes to standard error.
std::string ScanRun::Outcome(const ScenarioResult& result) {
  std::string outcome = "the scan did not end";
  std::size_t message_boxes = 0;
  for (const auto& entry : result.entries) {
    if (entry.kind == ui::transcript_kind::kMessageBox) {
      const std::size_t index = message_boxes++;
      if (!touches_.IsNoticeOfMiss(index) && index != discard_question_) PrintMessageBox(entry);
    } else if (entry.kind == "host message" || entry.kind == "agent error") {
      std::fprintf(stderr, "host: %s\n", entry.Json().c_str());
    } else if (entry.kind == ui::transcript_kind::kAgentComplete) {
      outcome = EntryField(entry, "cancelled") == true ? "the scan was cancelled" : "";
    }
  }
  if (touches_.Missed()) {
    return touches_.Description() + "; the run stopped with the " +
           std::to_string(touches_.TouchesMade()) + " points measured before it in " +
           options_.output;
  }
  if (!result.failures.empty()) return result.failures.front();
  return outcome;
}

int ScanRun::Go() {
  if (const auto why = CheckFiles(); !why.empty()) return Fail(why);
  if (options_.results && !ResultsFileFree(command_, *options_.results)) return 1;
  const auto output_before = WrittenAt(options_.output);
  RunStorage storage(command_, options_.db);
  results::ForgetLastResults();
  ScenarioResult result = RunScenario(Prepare());
  PrintAnyHostReport(result.report_lines);
  std::printf("instructions:\n");
  for (const auto& text : result.instructions) std::printf("%s\n", text.c_str());
  // Printed: what is stored and written next has no use for them.
  result.report_lines = {};
  result.instructions = {};
  std::string outcome = Outcome(result);
  const auto output_after = WrittenAt(options_.output);
  if (outcome.empty() && (!output_after || output_after == output_before)) {
    outcome = "the run wrote no output file " + options_.output;
  }
  bool failed = !outcome.empty();
  if (failed) Fail(outcome);
  const auto& finished = results::LastResults();
  if (!failed) storage.Store(finished ? &*finished : nullptr);
  if (!failed && options_.results &&
      !WriteRunResults(command_, *options_.results, finished ? &*finished : nullptr)) {
    failed = true;
  }
  transcript_.close();
  if (options_.transcript && !transcript_) {
    failed = Fail("cannot write the transcript " + *options_.transcript) != 0;
  }
  return failed ? 1 : 0;
}

}  // namespace

int RunScan(const ScanOptions& options) {
  ScanRun run(options);
  return run.Go();
}

}  // namespace kenvar::app
