// kenvar host: runs host commands on the simulated CMM host, as an agent
// would post them, and prints what each one did.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "agent/agent_registry.h"
#include "command_registry.h"
#include "host/agent.h"
#include "host/context.h"
#include "runner/command_line_agent.h"
#include "sim/host/registers.h"
#include "sim/host/sim_host.h"
#include "ui/headless_event_loop.h"

namespace kenvar::app {
namespace {

using runner::CommandLineAgent;

constexpr const char* kUsage =
    "host [--inch] [--plane XY|YZ|ZX] [--part SPEC] [--program FILE] COMMAND...";

struct HostRun {
  sim::SimHostOptions options;
  std::vector<std::string> commands;
};

int UsageError(const std::string& why) {
  std::fprintf(stderr, "kenvar host: %s\nusage: kenvar %s\n", why.c_str(), kUsage);
  return 2;
}

// Parses the options; returns the exit status of a usage error, or -1.
int ParseArguments(const std::vector<std::string>& args, HostRun& run) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--inch") {
      run.options.machine.inches = true;
    } else if (arg == "--plane" && has_value) {
      const std::string& plane = args[++i];
      if (plane == "XY" || plane == "xy") {
        run.options.machine.plane = sim::WorkingPlane::kXY;
      } else if (plane == "YZ" || plane == "yz") {
        run.options.machine.plane = sim::WorkingPlane::kYZ;
      } else if (plane == "ZX" || plane == "zx") {
        run.options.machine.plane = sim::WorkingPlane::kZX;
      } else {
        return UsageError("unknown plane '" + plane + "' (XY, YZ or ZX)");
      }
    } else if (arg == "--part" && has_value) {
      run.options.part = sim::ParsePart(args[++i]);
    } else if (arg == "--program" && has_value) {
      for (auto& command : sim::SimHost::ReadPartProgram(args[++i])) {
        run.commands.push_back(std::move(command));
      }
    } else if (arg.rfind("--", 0) == 0) {
      return UsageError("unknown option or missing value: " + arg);
    } else {
      run.commands.push_back(arg);
    }
  }
  if (run.commands.empty()) return UsageError("no command given");
  return -1;
}

// Stands in for the operator at the machine: a point taken straight down,
// "D" on the remote control unit, a point on the jog box. Aborts the command
// when no point can be taken.
bool AutomaticOperator(sim::SimHost& host, CommandLineAgent& agent, std::int32_t id) {
  switch (host.OperatorWait()) {
    case sim::Wait::kNone:
      return false;
    case sim::Wait::kRcuAnswer:
      host.OperatorAnswerRcu("D");
      return true;
    case sim::Wait::kPoint:
    case sim::Wait::kJogBox:
      if (!host.OperatorTakePoint()) {
        std::printf("  operator: the probe found no surface below it\n");
        agent.context_->CommandAbort(id);
        return true;
      }
      if (host.OperatorWait() == sim::Wait::kJogBox) {
        host.OperatorAnswerJogBox(sim::JogAnswer::kPoint);
      }
      return true;
  }
  return false;
}

bool RunCommand(sim::SimHost& host, CommandLineAgent& agent, ui::HeadlessEventLoop& loop,
                const std::string& command) {
  const sim::Registers before = host.Core().registers;
  const std::size_t messages = host.HostMessages().size();
  const auto id = agent.context_->CommandPost(command, true, true);
  bool aborted = false;
  loop.Operator().SetOperatorTurn([&] {
    if (!AutomaticOperator(host, agent, id)) return false;
    aborted = host.PendingCommands() == 0 && agent.last_completed_ != id;
    return true;
  });
  loop.WaitUntil([&] { return agent.last_completed_ == id || aborted; }, command);
  std::string line = command + " ->";
  if (aborted) {
    line += " aborted";
  } else {
    for (const auto& change : sim::ChangedRegisters(before, host.Core().registers)) {
      line += " " + change;
    }
  }
  std::printf("%s\n", line.c_str());
  for (std::size_t i = messages; i < host.HostMessages().size(); ++i) {
    std::printf("  host: %s\n", host.HostMessages()[i].c_str());
  }
  return !aborted && host.Core().registers.S0 == 0;
}

int RunHost(const std::vector<std::string>& args) {
  HostRun run;
  try {
    if (const int status = ParseArguments(args, run); status >= 0) return status;
  } catch (const Error& error) {
    return UsageError(error.Description());
  }
  ui::ScopedHeadlessLoop loop;
  agent::RegisterAgents();  // a replayed part program may start "AG Kenvar.TargetReport"
  const auto host = sim::SimHost::Create(std::move(run.options));
  const auto agent = std::make_shared<CommandLineAgent>("kenvar host");
  if (!agent->Initialize(host->Attach(agent), "").ok) return 1;
  bool all_succeeded = true;
  for (const auto& command : run.commands) {
    if (!RunCommand(*host, *agent, *loop, command)) all_succeeded = false;
  }
  return all_succeeded ? 0 : 1;
}

CommandRegistration registration{
    "host", kUsage,
    "run host commands on the simulated CMM host and print the registers each one changed",
    RunHost};

}  // namespace
}  // namespace kenvar::app
