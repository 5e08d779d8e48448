// kenvar scan target | unknown: parses the options, runs the scan through
// the scenario runner and prints the host's report, "instructions:" and the
// instruction list. Exit 0 when the run ended normally, 1 when it was
// cancelled or failed, 2 on usage errors.
#include "scan_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "command_registry.h"
#include "host_report_text.h"
#include "message_output.h"
#include "results/last_results.h"
#include "results_output.h"
#include "ui/transcript.h"

namespace kenvar::app {
namespace {

constexpr const char* kTargetUsage =
    "scan target --targets FILE --output FILE [--part SPEC] [--plane XY|YZ|ZX] [--inch] "
    "[--finish report|fit|plot] [--tol PLUS,MINUS] "
    "[--fit plane|line|circle|sphere|cylinder|cone|ellipse] [--comp off|int|ext] [--id TEXT] "
    "[--nocode] [--transcript FILE] [--results FILE.qif|.csv|.json]";
constexpr const char* kUnknownUsage =
    "scan unknown --start X,Y,Z --normal I,J,K --end X,Y,Z --increment D --output FILE "
    "[--soft-probe] [--count N] [--altitude A] [--part SPEC] [--plane XY|YZ|ZX] [--inch] "
    "[--fit plane|line|circle|sphere|cylinder|cone|ellipse --comp off|int|ext] "
    "[--qdata PART,PIECE,R] [--transcript FILE] [--results FILE.qif|.csv|.json]";

int UsageError(const std::string& command, const std::string& why) {
  std::fprintf(stderr, "kenvar %s: %s\nusage: kenvar %s\n       kenvar %s\n", command.c_str(),
               why.c_str(), kTargetUsage, kUnknownUsage);
  return 2;
}

// How the run ended: "" when normally, else why not. What the agent showed
// the operator goes to standard error as it goes.
std::string RunOutcome(const ScenarioResult& result) {
  std::string outcome = "the scan did not end";
  for (const auto& entry : result.entries) {
    if (entry.kind == ui::transcript_kind::kMessageBox) {
      PrintMessageBox(entry);
    } else if (entry.kind == "host message" || entry.kind == "agent error") {
      std::fprintf(stderr, "host: %s\n", entry.Json().c_str());
    } else if (entry.kind == ui::transcript_kind::kAgentComplete) {
      outcome = EntryField(entry, "cancelled") == true ? "the scan was cancelled" : "";
    }
  }
  if (!result.failures.empty()) outcome = result.failures.front();
  return outcome;
}

// When the output file was last written; nothing when it is not there.
std::optional<std::filesystem::file_time_type> WrittenAt(const std::string& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  return error ? std::nullopt : std::optional(time);
}

bool WriteTranscript(const std::string& path, const ScenarioResult& result) {
  std::ofstream out(path, std::ios::binary);
  out << result.Transcript();
  return static_cast<bool>(out);
}

int RunScan(ScanKind kind, const std::vector<std::string>& args) {
  const std::string command = kind == ScanKind::kTarget ? "scan target" : "scan unknown";
  std::string error;
  const auto options = ParseScanOptions(kind, args, error);
  if (!options) return UsageError(command, error);
  if (kind == ScanKind::kTarget && !std::filesystem::is_regular_file(options->targets)) {
    std::fprintf(stderr, "kenvar %s: cannot read the target file %s\n", command.c_str(),
                 options->targets.c_str());
    return 1;
  }
  if (options->results && !ResultsFileFree(command, *options->results)) return 1;
  const auto output_before = WrittenAt(options->output);
  results::ForgetLastResults();
  const ScenarioResult result = RunScenario(ScanScenario(*options));
  PrintAnyHostReport(result.report_lines);
  std::printf("instructions:\n");
  for (const auto& text : result.instructions) std::printf("%s\n", text.c_str());
  std::string outcome = RunOutcome(result);
  const auto output_after = WrittenAt(options->output);
  if (outcome.empty() && (!output_after || output_after == output_before)) {
    outcome = "the run wrote no output file " + options->output;
  }
  bool failed = !outcome.empty();
  if (failed) std::fprintf(stderr, "kenvar %s: %s\n", command.c_str(), outcome.c_str());
  const auto& finished = results::LastResults();
  if (!failed && options->results &&
      !WriteRunResults(command, *options->results, finished ? &*finished : nullptr)) {
    failed = true;
  }
  if (options->transcript && !WriteTranscript(*options->transcript, result)) {
    std::fprintf(stderr, "kenvar %s: cannot write the transcript %s\n", command.c_str(),
                 options->transcript->c_str());
    failed = true;
  }
  return failed ? 1 : 0;
}

int RunScanCommand(const std::vector<std::string>& args) {
  if (args.empty()) return UsageError("scan", "say target or unknown");
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "target") return RunScan(ScanKind::kTarget, rest);
  if (args[0] == "unknown") return RunScan(ScanKind::kUnknown, rest);
  return UsageError("scan", "unknown scan '" + args[0] + "' (target or unknown)");
}

const CommandRegistration kRegistration{
    "scan", std::string(kTargetUsage) + "\n  " + kUnknownUsage,
    "run a whole target-file or unknown-contour scan on the simulated host with an operator who "
    "makes these choices; print the host's report and the instruction list",
    RunScanCommand};

}  // namespace
}  // namespace kenvar::app
