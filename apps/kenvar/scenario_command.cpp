// kenvar scenario: runs a scenario file and prints its transcript.
#include <cstdio>
#include <string>
#include <vector>

#include "command_registry.h"
#include "runner/scenario.h"

namespace kenvar::app {
namespace {

using runner::ReadScenarioFile;
using runner::RunScenario;
using runner::Scenario;
using runner::ScenarioResult;

int RunScenarioCommand(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: kenvar scenario FILE.json\n");
    return 2;
  }
  Scenario scenario;
  try {
    scenario = ReadScenarioFile(args[0]);
  } catch (const Error& error) {
    std::fprintf(stderr, "kenvar scenario: %s\n", error.Description().c_str());
    return 2;
  }
  const ScenarioResult result = RunScenario(scenario);
  std::fputs(result.Transcript().c_str(), stdout);
  for (const auto& failure : result.failures) {
    std::fprintf(stderr, "kenvar scenario: %s\n", failure.c_str());
  }
  return result.Ok() ? 0 : 1;
}

const CommandRegistration kRegistration{
    "scenario", "scenario FILE.json",
    "run a scenario (agent, host, operator script, expectations) and print its transcript",
    RunScenarioCommand};

}  // namespace
}  // namespace kenvar::app
