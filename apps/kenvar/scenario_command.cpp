// kenvar scenario: runs a scenario file and prints its transcript.
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "command_registry.h"
#include "runner/scenario.h"

namespace kenvar::app {
namespace {

using runner::ReadScenarioFile;
using runner::RunScenario;
using runner::Scenario;
using runner::ScenarioResult;

constexpr const char* kUsage = "scenario FILE.json";

int RunScenarioCommand(const std::vector<std::string>& args) {
  std::string file;
  CommandLine line("scenario", kUsage);
  line.Operands(OneOperand(file, "scenario file"));
  if (const auto status = line.Parse(args)) return *status;
  // An empty name is treated as no operand given.
  if (file.empty()) return line.UsageError("no scenario file given");
  Scenario scenario;
  try {
    // A scenario file that cannot be read ends with the usage status rather than 1, which keeps it
    // apart from a run whose expectations failed.
    scenario = ReadScenarioFile(file);
  } catch (const Error& error) {
    std::fprintf(stderr, "kenvar scenario: %s\n", error.Description().c_str());
    return kUsageErrorStatus;
  }
  const ScenarioResult result = RunScenario(scenario);
  // The transcript goes to standard output even when the run failed; each failure follows on
  // standard error.
  std::fputs(result.Transcript().c_str(), stdout);
  for (const auto& failure : result.failures) {
    std::fprintf(stderr, "kenvar scenario: %s\n", failure.c_str());
  }
  return result.Ok() ? 0 : 1;
}

const CommandRegistration kRegistration{
    "scenario", kUsage,
    "run a scenario (agent, host, operator script, expectations) and print its transcript",
    RunScenarioCommand};

}  // namespace
}  // namespace kenvar::app
