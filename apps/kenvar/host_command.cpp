// kenvar host: runs host commands on the simulated CMM host, as an agent
// would post them, and prints what each one did.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent/agent_registry.h"
#include "command_line.h"
#include "command_registry.h"
#include "host/agent.h"
#include "host/context.h"
#include "machine_options.h"
#include "option_values.h"
#include "platform/text_util.h"
#include "runner/command_line_agent.h"
#include "sim/host/registers.h"
#include "sim/host/sim_host.h"
#include "ui/headless_event_loop.h"

namespace kenvar::app {
namespace {

using runner::CommandLineAgent;

const std::string kUsage =
    std::string("host [--inch] [--plane XY|YZ|ZX] [--part SPEC] [--program FILE] ") +
    kMachineUsage + " COMMAND...";

// What parsing fills in; `commands` holds the host commands in the order the line gives them, from
// program files and operands alike.
struct HostRun {
  sim::SimHostOptions options;
  MachineOptions machine;
  std::vector<std::string> commands;
};

// Parses the options; nothing when the host is to run, else the exit status.
std::optional<int> ParseArguments(const std::vector<std::string>& args, HostRun& run) {
  // Kept as text until the whole line is read, then mapped to the working plane below.
  std::string plane = "XY";
  CommandLine line("host", kUsage);
  line.Switch("--inch", [&run] { run.options.machine.inches = true; })
      .Value("--plane",
             [&plane](const std::string& v) {
               // The value is upper-cased before it is checked, so "yz" passes as "YZ".
               return OneOf(plane, platform::ToUpperAscii(v), {"XY", "YZ", "ZX"}, "--plane");
             })
      .Value("--part",
             [&run](const std::string& v) {
               try {
                 // A part that does not parse throws; its description becomes the usage error for
                 // --part.
                 run.options.part = sim::ParsePart(v);
               } catch (const Error& error) {
                 return error.Description();
               }
               return std::string();
             })
      .Value(
          "--program",
          [&run](const std::string& v) {
            try {
              // A repeatable option: each file's commands are appended where it stands, so
              // "--program a X" runs a's commands before X.
              for (auto& command : sim::SimHost::ReadPartProgram(v)) {
                run.commands.push_back(std::move(command));
              }
            } catch (const Error& error) {
              return error.Description();
            }
            return std::string();
          },
          true)
      .Operands([&run](const std::string& v) {
        run.commands.push_back(v);
        return std::string();
      });
  AddMachineOptions(line, run.machine);
  if (const auto status = line.Parse(args)) return status;
  // Machine options are checked only once the whole line has been read.
  if (const auto why = CheckMachineOptions(run.machine); !why.empty()) return line.UsageError(why);
  run.options.link = MachineLink(run.machine);
  // Only XY, YZ and ZX get past --plane, so anything other than YZ or ZX here is XY.
  run.options.machine.plane = plane == "YZ"   ? sim::WorkingPlane::kYZ
                              : plane == "ZX" ? sim::WorkingPlane::kZX
                                              : sim::WorkingPlane::kXY;
  if (run.commands.empty()) return line.UsageError("no command given");
  return std::nullopt;
}

// Stands in for the operator at the machine: a point taken straight down,
// "D" on the remote control unit, a point on the jog box. Aborts the command
// when no point can be taken.
bool AutomaticOperator(sim::SimHost& host, CommandLineAgent& agent, std::int32_t id) {
  // Returns false when the host waits for no operator act; true after acting, including when the
  // command was aborted.
  switch (host.OperatorWait()) {
    case sim::Wait::kNone:
      return false;
    case sim::Wait::kRcuAnswer:
      host.OperatorAnswerRcu("D");
      return true;
    case sim::Wait::kPoint:
    case sim::Wait::kJogBox:
      // With no surface below the probe no point exists, so the posted command is aborted.
      if (!host.OperatorTakePoint()) {
        std::printf("  operator: the probe found no surface below it\n");
        agent.context_->CommandAbort(id);
        return true;
      }
      // The wait is read again after the point: only a jog box still waiting gets the point as its
      // answer.
      if (host.OperatorWait() == sim::Wait::kJogBox) {
        host.OperatorAnswerJogBox(sim::JogAnswer::kPoint);
      }
      return true;
  }
  return false;
}

bool RunCommand(sim::SimHost& host, CommandLineAgent& agent, ui::HeadlessEventLoop& loop,
                const std::string& command) {
  // Registers and message count are captured before posting, so only this command's changes and
  // new host messages are printed.
  const sim::Registers before = host.Core().registers;
  const std::size_t messages = host.HostMessages().size();
  const auto id = agent.context_->CommandPost(command, true, true);
  bool aborted = false;
  loop.Operator().SetOperatorTurn([&] {
    if (!AutomaticOperator(host, agent, id)) return false;
    // The host has nothing pending yet this command never completed, so it ended by abort.
    aborted = host.PendingCommands() == 0 && agent.last_completed_ != id;
    return true;
  });
  // `command` names the wait if the run gets stuck.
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
  // Success means the command completed and left S0 at zero.
  return !aborted && host.Core().registers.S0 == 0;
}

int RunHost(const std::vector<std::string>& args) {
  HostRun run;
  if (const auto status = ParseArguments(args, run)) return *status;
  ui::ScopedHeadlessLoop loop;
  agent::RegisterAgents();  // a replayed part program may start "AG Kenvar.TargetReport"
  const auto host = sim::SimHost::Create(std::move(run.options));
  const auto agent = std::make_shared<CommandLineAgent>("kenvar host");
  // A failed attach ends with status 1 before any command runs.
  if (!agent->Initialize(host->Attach(agent), "").ok) return 1;
  bool all_succeeded = true;
  // Every command runs even after one fails; any failure makes the exit status 1.
  for (const auto& command : run.commands) {
    if (!RunCommand(*host, *agent, *loop, command)) all_succeeded = false;
  }
  return all_succeeded ? 0 : 1;
}

// Built at static initialization, this object adds "host" to the registry before main parses the
// command line.
CommandRegistration registration{
    "host", kUsage,
    "run host commands on the simulated CMM host and print the registers each one changed",
    RunHost};

}  // namespace
}  // namespace kenvar::app
