// The commands that move the machine: Home, GoTo, PtMeas and ScanOnLine.
// Each is refused (1011) until the machine is homed, checks its targets
// against the machine volume before anything moves (2500), and implicitly
// disables the user (§6.3.2.4).
#include <string>

#include "host/common_data.h"
#include "ipp/writer.h"
#include "ippserver/dme_commands.h"

namespace kenvar::ippserver {
namespace {

namespace error = ipp::error;
using sim::Vec3;

constexpr std::size_t kMaxScanPoints = 100000;
constexpr std::size_t kScanPointsPerLine = 16;

struct Targets {
  std::optional<double> axis[3];
  std::optional<Vec3> ijk;
  bool any_axis = false;
};

// X(..), Y(..), Z(..) and, where allowed, IJK(..); nothing when an argument
// is none of these or comes twice.
std::optional<Targets> ReadTargets(std::span<const ipp::Value> args, bool allow_ijk) {
  Targets targets;
  for (const ipp::Value& arg : args) {
    if (allow_ijk && arg.IsCall("IJK")) {
      const auto ijk = CallNumbers(arg, 3);
      if (!ijk || targets.ijk) return std::nullopt;
      targets.ijk = Vec3{(*ijk)[0], (*ijk)[1], (*ijk)[2]};
      continue;
    }
    const auto value = CallNumbers(arg, 1);
    if (!value || arg.text.size() != 1 || arg.text[0] < 'X' || arg.text[0] > 'Z') {
      return std::nullopt;
    }
    auto& axis = targets.axis[arg.text[0] - 'X'];
    if (axis) return std::nullopt;
    axis = (*value)[0];
    targets.any_axis = true;
  }
  return targets;
}

// The target: the axes given, the others where the probe is.
Vec3 TargetFrom(const Targets& targets, const Vec3& here) {
  Vec3 target = here;
  for (int axis = 0; axis < 3; ++axis) {
    if (targets.axis[axis]) target[axis] = *targets.axis[axis];
  }
  return target;
}

// A refusal when the machine may not move; else the user is disabled.
std::optional<Outcome> RefuseMotion(DmeState& state, std::string_view method) {
  if (!state.homed) return Outcome::Failed(error::kUnableToMove, method);
  state.user_enabled = false;
  return std::nullopt;
}

struct Touched {
  int error = 0;
  sim::MeasuredPoint point;
};

int TouchError(long status) {
  return status == host::kStatusMissedSurface ? error::kSurfaceNotFound : error::kIllegalTouch;
}

// One touch at `nominal` along -normal (§6.3.2.13): to the approach point,
// the search up to Search past the nominal point, then back by `retract`
// along the normal (below 0: to the approach point). The motion is added to
// `path`; the machine ends where the path ends.
Touched TouchAt(DmeState& state, MotionPath& path, const Vec3& nominal, const Vec3& normal,
                double retract) {
  const ToolParameters& p = state.ActiveTool().parameters;
  const double travel = p.ptmeas_approach.act + p.ptmeas_search.act;
  const Vec3 start = nominal + normal * (p.ptmeas_approach.act + state.machine.TipRadius());
  if (!state.volume.Contains(start)) return {error::kMachineLimitEncountered, {}};
  path.MoveTo(start);
  ++state.touches;
  sim::TouchResult result;
  if (state.faults.miss_touch == state.touches) {
    result.status = host::kStatusMissedSurface;
  } else {
    result = state.machine.Touch(start, -normal, travel);
  }
  if (result.status != host::kStatusOk) {
    if (result.status == host::kStatusMissedSurface) path.MoveTo(start - normal * travel);
    path.MoveTo(start);
    state.machine.MoveTo(start);
    return {TouchError(result.status), {}};
  }
  path.MoveTo(result.point.centre);
  const Vec3 back = retract >= 0 ? result.point.centre + normal * retract : start;
  path.MoveTo(back);
  state.machine.MoveTo(back);
  return {0, result.point};
}

ReportSample SampleOf(const DmeState& state, const sim::MeasuredPoint& point) {
  return {point.centre, point.normal, state.machine.TipRadius(), 0};
}

Outcome Home(DmeState& state, const ipp::Command& command) {
  if (!command.args.empty()) return Outcome::Failed(error::kIncorrectArguments, command.method);
  state.user_enabled = false;
  Outcome outcome;
  outcome.path = state.PathFromHere();
  outcome.path->MoveTo(state.home);
  state.machine.MoveTo(state.home);
  state.homed = true;
  return outcome;
}

Outcome GoTo(DmeState& state, const ipp::Command& command) {
  const auto targets = ReadTargets(command.args, false);
  if (!targets || !targets->any_axis) {
    return Outcome::Failed(error::kIncorrectArguments, command.method);
  }
  if (auto refused = RefuseMotion(state, command.method)) return *refused;
  const Vec3 target = TargetFrom(*targets, state.machine.Position());
  if (!state.volume.Contains(target)) {
    return Outcome::Failed(error::kMachineLimitEncountered, command.method);
  }
  Outcome outcome;
  outcome.path = state.PathFromHere();
  outcome.path->MoveTo(target);
  state.machine.MoveTo(target);
  return outcome;
}

// Without IJK the direction is from the nominal point to where the probe is.
Outcome PtMeas(DmeState& state, const ipp::Command& command) {
  const auto targets = ReadTargets(command.args, true);
  if (!targets || !targets->any_axis) {
    return Outcome::Failed(error::kIncorrectArguments, command.method);
  }
  if (auto refused = RefuseMotion(state, command.method)) return *refused;
  const Vec3 nominal = TargetFrom(*targets, state.machine.Position());
  const Vec3 normal = (targets->ijk ? *targets->ijk : state.machine.Position() - nominal).Unit();
  if (normal.Length() == 0) return Outcome::Failed(error::kVectorHasNoNorm, command.method);
  Outcome outcome;
  outcome.path = state.PathFromHere();
  const Touched touched = TouchAt(state, *outcome.path, nominal, normal,
                                  state.ActiveTool().parameters.ptmeas_retract.act);
  if (touched.error != 0) {
    outcome.errors.push_back(ipp::MakeError(touched.error, command.method));
    return outcome;
  }
  std::string data;
  AppendReport(data, state.ptmeas_report, SampleOf(state, touched.point));
  outcome.AddData(std::move(data), outcome.path->Duration());
  return outcome;
}

// The points of a scan, sent in lines of kScanPointsPerLine as they are
// measured.
class ScanLines {
 public:
  ScanLines(const DmeState& state, Outcome& outcome) : state_(state), outcome_(outcome) {}
  void Add(const sim::MeasuredPoint& point, double at) {
    if (count_ > 0) line_ += ipp::kItemSeparator;
    AppendReport(line_, state_.scan_report, SampleOf(state_, point), true);
    at_ = at;
    if (++count_ == kScanPointsPerLine) Flush();
  }
  void Flush() {
    if (count_ == 0) return;
    outcome_.AddData(std::move(line_), at_);
    line_.clear();
    count_ = 0;
  }

 private:
  const DmeState& state_;
  Outcome& outcome_;
  std::string line_;
  std::size_t count_ = 0;
  double at_ = 0;
};

// ScanOnLine(Sx,Sy,Sz,Ex,Ey,Ez,i,j,k,StepW) (§11.2.4): a touch at the start
// point, then the probe follows the surface to the end point, a point every
// StepW millimetres; a step that finds no surface ends the scan with 1006.
Outcome ScanOnLine(DmeState& state, const ipp::Command& command) {
  const auto n = ArgumentNumbers(command.args, 10);
  if (!n) return Outcome::Failed(error::kIncorrectArguments, command.method);
  const Vec3 start{(*n)[0], (*n)[1], (*n)[2]};
  const Vec3 end{(*n)[3], (*n)[4], (*n)[5]};
  const Vec3 normal = Vec3{(*n)[6], (*n)[7], (*n)[8]}.Unit();
  const double step = (*n)[9];
  const double length = (end - start).Length();
  if (normal.Length() == 0) return Outcome::Failed(error::kVectorHasNoNorm, command.method);
  if (length == 0 || !(step > 0) || length / step > kMaxScanPoints) {
    return Outcome::Failed(error::kBadArgument, command.method);
  }
  if (auto refused = RefuseMotion(state, command.method)) return *refused;
  Outcome outcome;
  outcome.path = state.PathFromHere();
  MotionPath& path = *outcome.path;
  const Touched first = TouchAt(state, path, start, normal, 0);
  if (first.error != 0) {
    outcome.errors.push_back(ipp::MakeError(first.error, command.method));
    return outcome;
  }
  ScanLines lines(state, outcome);
  lines.Add(first.point, path.Duration());
  const ToolParameters& p = state.ActiveTool().parameters;
  const double lift = p.ptmeas_approach.act + state.machine.TipRadius();
  const double travel = p.ptmeas_approach.act + p.ptmeas_search.act;
  const Vec3 direction = (end - start).Unit();
  Vec3 last = first.point.centre;
  for (std::size_t k = 1; static_cast<double>(k) * step <= length * (1 + 1e-12); ++k) {
    const Vec3 nominal = start + direction * (static_cast<double>(k) * step);
    const sim::TouchResult result = state.machine.Touch(nominal + normal * lift, -normal, travel);
    if (result.status != host::kStatusOk) {
      outcome.errors.push_back(ipp::MakeError(TouchError(result.status), command.method));
      break;
    }
    last = result.point.centre;
    path.MoveTo(last);
    lines.Add(result.point, path.Duration());
  }
  lines.Flush();
  const double retract = p.ptmeas_retract.act;
  path.MoveTo(last + normal * std::max(retract, 0.0));
  state.machine.MoveTo(path.End());
  return outcome;
}

}  // namespace

void AddMotionCommands(CommandTable& table) {
  table["Home"] = Home;
  table["GoTo"] = GoTo;
  table["PtMeas"] = PtMeas;
  table["ScanOnLine"] = ScanOnLine;
}

}  // namespace kenvar::ippserver
