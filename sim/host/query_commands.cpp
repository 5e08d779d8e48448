// Queries of the machine's parameters and position, and the working plane.
#include "sim/host/command_table.h"

namespace kenvar::sim {
namespace {

// Length parameters answer in the host's unit; table speed in degrees.
double LengthValue(const HostCore& core, double millimetres) {
  // Converts millimetres into the host's unit. For example, a clearance of 5 mm with a unit factor
  // of 25.4 gives about 0.19685.
  return millimetres / core.machine.UnitFactor();
}

// Any keyword not tested here falls through to the tip diameter. Only the registered keywords
// reach it, so that fallback serves "PR". Table speed is returned without unit conversion.
double ParameterValue(const HostCore& core, const std::string& keyword) {
  const DccParameters& dcc = core.machine.Settings().dcc;
  if (keyword == "BO") return LengthValue(core, dcc.backoff);
  if (keyword == "CL") return LengthValue(core, dcc.clearance);
  if (keyword == "OD") return LengthValue(core, dcc.overdrive);
  if (keyword == "SD") return LengthValue(core, dcc.probe_speed);
  if (keyword == "SW") return dcc.table_speed;
  if (keyword == "TD") return LengthValue(core, dcc.touch_speed);
  if (keyword == "AL") return LengthValue(core, dcc.altitude);
  return LengthValue(core, core.machine.Settings().tip_diameter);  // "PR"
}

CommandOutcome Parameter(HostCore& core, const CommandText& command) {
  if (!command.rest.empty()) return Malformed(command, "the query takes no arguments");
  // The value is placed in S7 at once, with no machine request and no answer time.
  core.registers.S7 = ParameterValue(core, command.keyword);
  return {};
}

CommandOutcome Tolerance(HostCore& core, const CommandText& command) {
  if (!command.rest.empty()) return Malformed(command, "the query takes no arguments");
  const DccParameters& dcc = core.machine.Settings().dcc;
  // TU gives the move tolerance; TV, the only other keyword registered to this handler, gives the
  // touch tolerance. The x, y and z components land in S7, s8 and s10.
  const Vec3 tolerance =
      ToHost(core, command.keyword == "TU" ? dcc.move_tolerance : dcc.touch_tolerance);
  core.registers.S7 = tolerance.x;
  core.registers.s8 = tolerance.y;
  core.registers.s10 = tolerance.z;
  return {};
}

// Asks the machine where the probe is; `set` puts the answer in registers.
CommandOutcome AskPosition(HostCore& core, void (*set)(HostCore&, const Vec3&)) {
  // An answer other than done goes through MachineAnswer unchanged. On success the outcome carries
  // the machine's query time, so polling loops wait on the clock.
  return AskMachine(
      core, [&](cmm::Done done) { return core.link->QueryPosition(std::move(done)); },
      [set](HostCore& host, const cmm::Answer& answer) {
        if (answer.status != cmm::Status::kDone) return MachineAnswer(answer);
        set(host, answer.position);
        return CommandOutcome::Answered(host);
      });
}

// "QP": the probe position; "QP Q" asks the operator at the jog box.
CommandOutcome QueryPosition(HostCore& core, const CommandText& command) {
  // "QP Q" is recognized case-insensitively before any other argument is rejected.
  if (Upper(command.rest) == "Q") return QueryJogBox(core);
  if (!command.rest.empty()) return Malformed(command, "expects \"QP\" or \"QP Q\"");
  // QP fills the point registers, while IM fills the position registers from the same machine
  // query.
  return AskPosition(core, SetPointRegisters);
}

CommandOutcome Immediate(HostCore& core, const CommandText& command) {
  if (!command.rest.empty()) return Malformed(command, "the query takes no arguments");
  return AskPosition(core, SetPositionRegisters);
}

CommandOutcome Plane(HostCore& core, const CommandText& command) {
  if (!command.rest.empty()) return Malformed(command, "a plane command takes no arguments");
  const std::string& k = command.keyword;
  // Any keyword other than XY or YZ selects ZX; only these three keywords are registered.
  core.machine.Settings().plane = k == "XY"   ? WorkingPlane::kXY
                                  : k == "YZ" ? WorkingPlane::kYZ
                                              : WorkingPlane::kZX;
  // Registers that mirror machine settings are synced right away, so the plane change shows in the
  // registers when the command completes.
  core.SyncMachineRegisters();
  return {};
}

}  // namespace

void AddQueryCommands(CommandTable& table) {
  for (const char* keyword : {"BO", "CL", "OD", "SD", "SW", "TD", "AL", "PR"}) {
    table[keyword] = Parameter;
  }
  table["TU"] = Tolerance;
  table["TV"] = Tolerance;
  table["QP"] = QueryPosition;
  table["IM"] = Immediate;
  for (const char* keyword : {"XY", "YZ", "ZX"}) table[keyword] = Plane;
}

}  // namespace kenvar::sim
