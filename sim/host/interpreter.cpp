/*
 * Runs host command text by splitting it, finding the keyword's handler in a table built once, and
 * calling it; an empty or unknown keyword fails. Also holds the helpers the handlers share: unit
 * conversion, register setters, and turning a machine request into an immediate or pending
 * outcome.
 */
#include "sim/host/interpreter.h"

#include "sim/host/command_table.h"

namespace kenvar::sim {
namespace {

const CommandTable& Table() {
  // Built once on first use. A later Add call overwrites an earlier handler with the same keyword,
  // which is how the fit commands take over "BF".
  static const CommandTable table = [] {
    CommandTable t;
    AddQueryCommands(t);
    AddMotionCommands(t);
    AddOperatorCommands(t);
    AddReportCommands(t);
    AddFitCommands(t);
    return t;
  }();
  return table;
}

}  // namespace

CommandOutcome Malformed(const CommandText& command, const std::string& why) {
  std::string text = command.keyword;
  if (!command.rest.empty()) text += " " + command.rest;
  return CommandOutcome::Fail(kStatusMalformed, "malformed command \"" + text + "\": " + why);
}

Vec3 ToMachine(const HostCore& core, const Vec3& host_units) {
  return host_units * core.machine.UnitFactor();
}

Vec3 ToHost(const HostCore& core, const Vec3& millimetres) {
  return millimetres * (1.0 / core.machine.UnitFactor());
}

void SetPointRegisters(HostCore& core, const Vec3& millimetres) {
  const Vec3 p = ToHost(core, millimetres);
  core.registers.s8 = p.x;
  core.registers.s10 = p.y;
  core.registers.s11 = p.z;
}

void SetPositionRegisters(HostCore& core, const Vec3& millimetres) {
  const Vec3 p = ToHost(core, millimetres);
  // Rows 2, 3 and 4 of column 0 hold X, Y and Z, matching the register numbering of PlaneAxes.
  for (int axis = 0; axis < 3; ++axis) core.registers.s[2 + axis][0] = p[axis];
}

CommandOutcome MachineAnswer(const cmm::Answer& answer) {
  if (answer.status == cmm::Status::kDone) return {};
  return CommandOutcome::Fail(kStatusMachineFailed, answer.error);
}

CommandOutcome AskMachine(HostCore& core, const MachineRequest& request, MachineAnswered answered) {
  auto call = std::make_shared<MachineCall>();
  HostCore* host = &core;  // the host cancels its requests before it goes
  // If the machine answers during this request call, the outcome is already set and is returned
  // directly. Otherwise the caller gets a waiting outcome holding the call; the later answer
  // zeroes answer_time and fires the call's answered hook.
  call->request = request([host, call, answered = std::move(answered)](const cmm::Answer& answer) {
    call->outcome = std::make_shared<CommandOutcome>(answered(*host, answer));
    if (call->answered_later) call->outcome->answer_time = 0;
    if (call->answered) call->answered();
  });
  if (call->outcome) return *call->outcome;
  call->answered_later = true;
  CommandOutcome waiting;
  waiting.machine = std::move(call);
  return waiting;
}

CommandOutcome ExecuteCommand(HostCore& core, std::string_view text) {
  const CommandText command = SplitCommand(text);
  CommandOutcome outcome;
  if (command.keyword.empty()) {
    outcome = CommandOutcome::Fail(kStatusMalformed, "empty command");
  } else if (const auto found = Table().find(command.keyword); found != Table().end()) {
    outcome = found->second(core, command);
  } else {
    outcome = CommandOutcome::Fail(kStatusUnknownCommand, "unknown command \"" + Trim(text) + "\"");
  }
  // S0 takes the status only for outcomes that finished now. An outcome still waiting or holding a
  // machine call leaves S0 as it was.
  if (outcome.wait == Wait::kNone && !outcome.machine) core.registers.S0 = outcome.status;
  return outcome;
}

}  // namespace kenvar::sim
