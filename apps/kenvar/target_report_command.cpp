// kenvar target-report: runs the target report agent on the simulated host
// exactly as a part program's "AG Kenvar.TargetReport ..." command starts it,
// and prints the host's report of the records it received.
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "command_registry.h"
#include "host/prog_ids.h"
#include "host_report_text.h"
#include "message_output.h"
#include "runner/scenario.h"

namespace kenvar::app {
namespace {

using runner::EntryField;
using runner::RunScenario;
using runner::Scenario;
using runner::ScenarioResult;

constexpr const char* kUsage =
    "target-report [--inch] [--records] \"TARGET,DATA[ /I| /M],PLUS,MINUS[,FALSE]\"";

// The records the agent posted: every text after the "AG" command itself.
void PrintRecords(const ScenarioResult& result) {
  bool first = true;
  for (const auto& entry : result.entries) {
    if (entry.kind != "command posted") continue;
    if (first) {
      first = false;  // the part program's "AG" command
      continue;
    }
    const nlohmann::json text = EntryField(entry, "text");
    if (text.is_array()) {
      for (const auto& element : text) std::printf("%s\n", element.get<std::string>().c_str());
    } else if (text.is_string()) {
      std::printf("%s\n", text.get<std::string>().c_str());
    }
  }
}

// What the agent showed the operator, and host failures, on standard error.
bool ReportProblems(const ScenarioResult& result) {
  bool any = !result.Ok();
  for (const auto& entry : result.entries) {
    if (entry.kind == "message box") {
      PrintMessageBox(entry);
      any = true;
    } else if (entry.kind == "host message" || entry.kind == "agent error") {
      std::fprintf(stderr, "host: %s\n", entry.Json().c_str());
      any = true;
    }
  }
  for (const auto& failure : result.failures) std::fprintf(stderr, "kenvar: %s\n", failure.c_str());
  return any;
}

int RunTargetReport(const std::vector<std::string>& args) {
  Scenario scenario;
  scenario.agent = host::progid::kTargetReport;
  scenario.answer_every_message = true;
  bool records = false;
  CommandLine line("target-report", kUsage);
  line.Switch("--inch", [&scenario] { scenario.host.machine.inches = true; })
      .Switch("--records", [&records] { records = true; })
      .Operands(OneOperand(scenario.command_line, "command line"));
  if (const auto status = line.Parse(args)) return *status;
  if (scenario.command_line.empty()) return line.UsageError("no command line given");
  const ScenarioResult result = RunScenario(scenario);
  if (records) {
    PrintRecords(result);
  } else {
    PrintHostReport(result.report_lines);
  }
  return ReportProblems(result) ? 1 : 0;
}

const CommandRegistration kRegistration{
    "target-report", kUsage,
    "run the target report agent on the simulated host and print the host's report",
    RunTargetReport};

}  // namespace
}  // namespace kenvar::app
