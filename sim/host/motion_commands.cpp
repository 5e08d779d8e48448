// Moves, touches, un-measuring and tip changes.
#include "platform/text_util.h"
#include "sim/host/command_table.h"

namespace kenvar::sim {
namespace {

// Used both when the machine answers kMissed and when an injected fault gives the missed-surface
// status.
constexpr const char* kNoSurface = "the probe found no surface";

// Returns a default outcome with status 0 when the link has DCC, so callers test status != 0 and
// return the refusal before moving.
CommandOutcome NeedsDcc(const HostCore& core) {
  if (core.link->Has().dcc) return {};
  return CommandOutcome::Fail(kStatusNotAvailable, "the machine has no DCC");
}

// Hands the link the host's DCC parameters and active tip before it moves.
void UseHostMotion(HostCore& core) {
  const MachineSettings& settings = core.machine.Settings();
  core.link->UseMotion({.move_speed = settings.dcc.probe_speed,
                        .touch_speed = settings.dcc.touch_speed,
                        .approach = settings.dcc.clearance,
                        .retract = settings.dcc.backoff,
                        .tip = {settings.tip_name, settings.tip_diameter, {}}});
}

// The target of an axis list, from the probe position (millimetres).
Vec3 Target(const HostCore& core, const std::vector<AxisValue>& axes) {
  // Starts from the current probe position, so any axis not in the list keeps its value. For
  // example, with the probe at (100, 50, 20) and a unit factor of 25.4, "XI1,Z0" gives (125.4, 50,
  // 0).
  Vec3 target = core.link->Position();
  for (const AxisValue& a : axes) {
    // W is the rotary table's angle, which Move handles, and not a linear axis.
    if (a.axis == 'W') continue;
    // 'X', 'Y' and 'Z' become indices 0, 1 and 2.
    const int axis = a.axis - 'X';
    const double value = a.value * core.machine.UnitFactor();
    target[axis] = a.incremental ? target[axis] + value : value;
  }
  return target;
}

// "AM X..,Y..,Z..,W.." and "WM ...": absolute or incremental moves.
CommandOutcome Move(HostCore& core, const CommandText& command) {
  const auto axes = ParseAxes(command.rest);
  if (!axes || axes->empty()) return Malformed(command, "expects axes such as X10,YI-2.5");
  // Syntax is checked before DCC, so malformed text reports as malformed even on a machine without
  // DCC.
  if (auto refused = NeedsDcc(core); refused.status != 0) return refused;
  std::optional<double> table;
  for (const AxisValue& a : *axes) {
    if (a.axis != 'W') continue;
    if (!core.link->Has().rotary_table) {
      return CommandOutcome::Fail(kStatusNotAvailable, "the machine has no rotary table");
    }
    // An incremental W adds to the previous W in the same command, or to the table's current angle
    // if it is the first W. For example, at 30 degrees "WI10,WI5" gives 45. The angle is not
    // scaled by the unit factor.
    table = a.incremental ? table.value_or(core.link->TableAngle()) + a.value : a.value;
  }
  const Vec3 target = Target(core, *axes);
  // The host's current DCC settings and tip are handed to the link before each move, so a changed
  // parameter or tip takes effect on the next move.
  UseHostMotion(core);
  return AskMachine(
      core, [&](cmm::Done done) { return core.link->MoveTo(target, table, std::move(done)); },
      [](HostCore&, const cmm::Answer& answer) { return MachineAnswer(answer); });
}

// A touch that took no point: its take is empty, so un-measuring it never
// removes an earlier point.
CommandOutcome NoPointTaken(HostCore& core, long status, std::string message) {
  core.machine.RecordTake(std::nullopt);
  return CommandOutcome::Fail(status, std::move(message));
}

CommandOutcome Touched(HostCore& core, const cmm::Answer& answer) {
  // Mapped in two steps: a miss becomes the host's missed-surface status, and any other answer
  // that is not done becomes touch-failed, carrying the machine's error text.
  if (answer.status == cmm::Status::kMissed) {
    return NoPointTaken(core, host::kStatusMissedSurface, kNoSurface);
  }
  if (answer.status != cmm::Status::kDone) {
    return NoPointTaken(core, host::kStatusTouchFailed, answer.error);
  }
  core.machine.RecordTake(answer.point);
  const Vec3 recorded = core.machine.Recorded(answer.point);
  SetPointRegisters(core, recorded);
  // A failed write to the scan data only adds a note when a note callback exists; the touch itself
  // still succeeds.
  if (core.scan_data.Active() && !core.scan_data.Append(ToHost(core, recorded)) && core.note) {
    core.note("the scan data file could not be written");
  }
  return {};
}

CommandOutcome Touch(HostCore& core, const Vec3& start, const Vec3& direction, double travel) {
  // DCC is checked first, so on a machine without DCC an injected fault stays pending.
  if (auto refused = NeedsDcc(core); refused.status != 0) return refused;
  // An injected status is used once, for the next touch only, and no request goes to the machine.
  // An empty take is still recorded.
  if (core.faults.next_touch_status) {
    const long status = *core.faults.next_touch_status;
    core.faults.next_touch_status.reset();
    return NoPointTaken(core, status,
                        status == host::kStatusMissedSurface ? kNoSurface : "the touch failed");
  }
  UseHostMotion(core);
  return AskMachine(
      core,
      [&](cmm::Done done) { return core.link->Touch(start, direction, travel, std::move(done)); },
      Touched);
}

// "SU INTERNAL,X..,Y..,Z..": touch from the probe position towards the target.
CommandOutcome SurfaceTouch(HostCore& core, const CommandText& command) {
  const std::string upper = Upper(command.rest);
  if (upper.rfind("INTERNAL,", 0) != 0) return Malformed(command, "expects INTERNAL,axes");
  // Skips the nine characters of "INTERNAL," in the original text; only the prefix was compared in
  // upper case.
  const auto axes = ParseAxes(std::string_view(command.rest).substr(9));
  if (!axes || axes->empty()) return Malformed(command, "expects axes such as X10,ZI-2.5");
  const Vec3 from = core.link->Position();
  const Vec3 to = Target(core, *axes);
  // The travel runs past the target by the overdrive. For example, from (0, 0, 0) to (0, 0, -10)
  // with an overdrive of 2, the travel is 12.
  const double travel = (to - from).Length() + core.machine.Settings().dcc.overdrive;
  return Touch(core, from, to - from, travel);
}

// "VT x,y,z,i,j,k,NV": approach the nominal point along -normal from the
// clearance distance, allowing the overdrive past it.
CommandOutcome VectorTouch(HostCore& core, const CommandText& command) {
  const std::string_view rest = command.rest;
  // The last comma separates the trailing "NV" from the six numbers.
  const auto comma = rest.rfind(',');
  if (comma == std::string_view::npos ||
      !platform::EqualsIgnoreCase(platform::TrimWhitespace(rest.substr(comma + 1)), "NV")) {
    return Malformed(command, "expects x,y,z,i,j,k,NV");
  }
  const auto numbers = ParseNumberArray<6>(rest.substr(0, comma));
  if (!numbers) return Malformed(command, "expects x,y,z,i,j,k,NV");
  const Vec3 normal = Vec3{(*numbers)[3], (*numbers)[4], (*numbers)[5]}.Unit();
  if (normal.Length() == 0) return Malformed(command, "the direction is zero");
  const Vec3 nominal = ToMachine(core, {(*numbers)[0], (*numbers)[1], (*numbers)[2]});
  const DccParameters& dcc = core.machine.Settings().dcc;
  // The start lies clearance plus tip radius out along the normal. For example, with nominal (0,
  // 0, 0), normal (0, 0, 1), clearance 5 and tip radius 1, the start is (0, 0, 6). Contact comes
  // when the centre reaches z = 1, after 5 of the travel, and the overdrive allows 2 more.
  const Vec3 start = nominal + normal * (dcc.clearance + core.machine.TipRadius());
  return Touch(core, start, -normal, dcc.clearance + dcc.overdrive);
}

// "UM INTERNAL": forget the last touch's point.
CommandOutcome Unmeasure(HostCore& core, const CommandText& command) {
  if (Upper(command.rest) != "INTERNAL") return Malformed(command, "expects UM INTERNAL");
  // A scan-data entry is dropped only when the machine had a take to forget.
  if (core.machine.Unmeasure()) {
    core.scan_data.DropLast();
  } else if (core.note) {
    core.note("no point to un-measure");
  }
  return {};
}

// "GT name": change to a tip of the probe set; the host keeps it as the
// active tip once the machine has changed.
CommandOutcome GetTip(HostCore& core, const CommandText& command) {
  if (command.rest.empty()) return Malformed(command, "expects a tip name");
  for (const ProbeTip& tip : core.machine.Settings().tips) {
    // Names are compared case-insensitively, and the first matching tip in the probe set is used.
    if (Upper(tip.name) != Upper(command.rest)) continue;
    return AskMachine(
        core, [&](cmm::Done done) { return core.link->ChangeTip(tip, std::move(done)); },
        [tip](HostCore& host, const cmm::Answer& answer) {
          // On any answer other than done, the active tip stays as it was. The tip is captured by
          // value for the later answer.
          if (answer.status != cmm::Status::kDone) return MachineAnswer(answer);
          host.machine.Settings().tip_name = tip.name;
          host.machine.Settings().tip_diameter = tip.diameter;
          return CommandOutcome{};
        });
  }
  return CommandOutcome::Fail(kStatusUnknownTip,
                              "no tip \"" + command.rest + "\" in the probe set");
}

}  // namespace

// AM and WM share one handler: whether a move is absolute or incremental comes from the axis text,
// not from the keyword.
void AddMotionCommands(CommandTable& table) {
  table["AM"] = Move;
  table["WM"] = Move;
  table["SU"] = SurfaceTouch;
  table["VT"] = VectorTouch;
  table["UM"] = Unmeasure;
  table["GT"] = GetTip;
}

}  // namespace kenvar::sim
