// Commands answered by the operator at the machine, and the small station
// commands that go with them.
#include "sim/host/command_table.h"

namespace kenvar::sim {
namespace {

// "QU @prompt@,$C": returns when the operator has taken a point; the probe
// centre at the touch goes to s(2..4, 0).
CommandOutcome QueryUser(HostCore& core, const CommandText& command) {
  const auto prompts = ParsePrompts(command.rest);
  if (!prompts || prompts->empty()) return Malformed(command, "expects @prompt@,$C");
  if (!core.desk.taken_point) return CommandOutcome::Waiting(Wait::kPoint);
  SetPositionRegisters(core, core.desk.taken_point->centre);
  core.desk.taken_point.reset();
  return {};
}

// "G$ @DPR@,@text@": the operator's answer on the remote control unit in S0D.
CommandOutcome RemoteControlPrompt(HostCore& core, const CommandText& command) {
  const auto prompts = ParsePrompts(command.rest);
  if (!prompts || prompts->empty()) return Malformed(command, "expects @DPR@,@text@");
  if (!core.machine.Settings().rcu_on_line) {
    core.registers.S0D.clear();
    return CommandOutcome::Fail(kStatusNotAvailable, "the remote control unit is off line");
  }
  if (core.desk.rcu_answers.empty()) return CommandOutcome::Waiting(Wait::kRcuAnswer);
  core.registers.S0D = core.desk.rcu_answers.front();
  core.desk.rcu_answers.pop_front();
  return {};
}

// Takes the operator's next jog-box answer; false while there is none.
bool TakeJogAnswer(HostCore& core, JogAnswer& answer) {
  if (core.desk.jog_released) {
    core.desk.jog_released = false;
    answer = JogAnswer::kNoPoint;
    return true;
  }
  if (core.desk.jog_answers.empty()) return false;
  answer = core.desk.jog_answers.front();
  core.desk.jog_answers.pop_front();
  return true;
}

// "PB": S7 2 when the operator has taken a point, else 0 once the jog box
// has been answered.
CommandOutcome PointBuffer(HostCore& core, const CommandText& command) {
  if (!command.rest.empty()) return Malformed(command, "takes no arguments");
  if (core.desk.taken_point) {
    core.registers.S7 = 2;
    return CommandOutcome::Answered(core);
  }
  JogAnswer answer;
  if (!TakeJogAnswer(core, answer)) return CommandOutcome::Waiting(Wait::kJogBox);
  core.registers.S7 = 0;
  return CommandOutcome::Answered(core);
}

// "RE": records the point the operator took as a measured point.
CommandOutcome RecordPoint(HostCore& core, const CommandText& command) {
  if (!command.rest.empty()) return Malformed(command, "takes no arguments");
  if (!core.desk.taken_point) {
    return CommandOutcome::Fail(kStatusNothingTaken, "no point has been taken");
  }
  core.machine.RecordTake(*core.desk.taken_point);
  SetPointRegisters(core, core.machine.Recorded(*core.desk.taken_point));
  core.desk.taken_point.reset();
  return {};
}

CommandOutcome Beep(HostCore& core, const CommandText& command) {
  const auto numbers = ParseNumbers(command.rest);
  if (!numbers || numbers->size() != 2) return Malformed(command, "expects BZ tone,length");
  ++core.beeps;
  return {};
}

CommandOutcome Station(HostCore& core, const CommandText& command) {
  const std::string& k = command.keyword;
  if (k == "PO" && Upper(command.rest) != "D") return Malformed(command, "expects PO D");
  if (k != "PO" && !command.rest.empty()) return Malformed(command, "takes no arguments");
  if (k == "MN") core.manual_mode = true;
  return {};
}

CommandOutcome ReleaseJogBox(HostCore& core, const CommandText&) {
  if (core.desk.jog_waiters > 0) {
    core.desk.jog_released = true;
  } else if (core.note) {
    core.note("no jog-box wait to end");
  }
  return {};
}

}  // namespace

// "QP Q": S7 1 after the operator moved the probe (its position in s8, s10,
// s11), 2 with the point taken, 0 when no point was taken.
CommandOutcome QueryJogBox(HostCore& core) {
  JogAnswer answer;
  if (!TakeJogAnswer(core, answer)) return CommandOutcome::Waiting(Wait::kJogBox);
  if (answer == JogAnswer::kPoint && core.desk.taken_point) {
    core.registers.S7 = 2;
    SetPointRegisters(core, core.machine.Recorded(*core.desk.taken_point));
    core.desk.taken_point.reset();
  } else if (answer == JogAnswer::kMoved) {
    core.registers.S7 = 1;
    SetPointRegisters(core, core.link->Position());
  } else {
    core.registers.S7 = 0;
  }
  return CommandOutcome::Answered(core);
}

void AddOperatorCommands(CommandTable& table) {
  table["QU"] = QueryUser;
  table["G$"] = RemoteControlPrompt;
  table["PB"] = PointBuffer;
  table["RE"] = RecordPoint;
  table["BZ"] = Beep;
  for (const char* keyword : {"PO", "MN", "AK", "BF"}) table[keyword] = Station;
  table["%&17=1"] = ReleaseJogBox;
}

}  // namespace kenvar::sim
