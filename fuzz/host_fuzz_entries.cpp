// Fuzz entries of the texts the simulated host and the agents read: host
// commands (a whole small program run line by line on one host), saved part
// programs, the target report command line and scenario files. Whatever the
// text, each ends in a result or a clear error, never a crash or a hang.
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "agent/target_report_command_line.h"
#include "runner/scenario.h"
#include "fuzz/input_fuzz_entries.h"
#include "platform/error.h"
#include "platform/number_text.h"
#include "sim/host/command_text.h"
#include "sim/host/host_core.h"
#include "sim/host/interpreter.h"
#include "sim/host/sim_host.h"
#include "sim/machine/part.h"

namespace kenvar::fuzz {

namespace {

constexpr int kMostCommandsPerInput = 16;

std::string_view AsText(FuzzInput input) {
  return {reinterpret_cast<const char*>(input.data()), input.size()};
}

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsNumber(const std::string& text) {
  return platform::ParseNumber(text, '.').has_value();
}

}  // namespace

int FuzzHostCommands(FuzzInput input) {
  sim::HostCore core(sim::MachineSettings{}, sim::DefaultPart());
  std::istringstream lines{std::string(AsText(input))};
  int count = 0;
  for (std::string line; count < kMostCommandsPerInput && std::getline(lines, line); ++count) {
    const auto outcome = sim::ExecuteCommand(core, line);
    if (outcome.wait == sim::Wait::kNone) Check(core.registers.S0 == outcome.status);
    Check(outcome.answer_time >= 0);
    if (outcome.wait == sim::Wait::kNone && outcome.status != 0) Check(!outcome.message.empty());
  }
  return 0;
}

int FuzzPartProgram(FuzzInput input) {
  for (const auto& command : sim::SimHost::ParsePartProgram(AsText(input))) {
    Check(command.find('\n') == std::string::npos);
    Check(!sim::Trim(command).empty());
  }
  return 0;
}

int FuzzTargetReportLine(FuzzInput input) {
  const auto parse = agent::ParseTargetReportCommandLine(AsText(input));
  Check(parse.request.has_value() != !parse.error.empty());
  if (!parse.request) return 0;
  const auto& request = *parse.request;
  Check(request.target_file.find(',') == std::string::npos);
  Check(request.data_file.find(',') == std::string::npos);
  Check(IsNumber(request.plus_tolerance) && IsNumber(request.minus_tolerance));
  return 0;
}

int FuzzScenarioFile(FuzzInput input) {
  const auto json = nlohmann::json::parse(AsText(input), nullptr, false);
  if (json.is_discarded()) return 0;
  try {
    runner::ParseScenario(json, "/scenarios");
  } catch (const Error& error) {
    Check(!error.Description().empty());
  }
  return 0;
}

std::span<const FuzzEntry> HostFuzzEntries() {
  static const FuzzEntry entries[] = {{"host_commands", FuzzHostCommands},
                                      {"part_program", FuzzPartProgram},
                                      {"target_report_line", FuzzTargetReportLine},
                                      {"scenario_file", FuzzScenarioFile}};
  return entries;
}

}  // namespace kenvar::fuzz
