#include "sim/feature/command_list_builder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "i18n/describe_error.h"
#include "platform/error.h"
#include "platform/length_units.h"
#include "pointfiles/target_list.h"
#include "sim/feature/probe_reach.h"
#include "sim/fit/best_fit.h"
#include "sim/machine/vec3.h"
#include "sim/output/number_text.h"

namespace kenvar::sim {
namespace {

// A list longer than this is a mistake in the settings, not a scan.
constexpr long kMaxTouches = 2'000'000;

Vec3 Of(const host::Vector3& v) {
  return {v.x, v.y, v.z};
}
host::Vector3 Of(const Vec3& v) {
  return {v.x, v.y, v.z};
}

std::string Move(const Vec3& p) {
  return "AM " + PositionText(p);
}

std::string Touch(const Vec3& p, const Vec3& n) {
  std::string text = "VT ";
  for (const double value : {p.x, p.y, p.z, n.x, n.y, n.z}) {
    output::AppendCompact(text, value);
    text += ',';
  }
  return text + "NV";
}

// Approach, touch along -n, retract: the records of one nominal point.
// Nothing is added when the probe cannot reach them; the reason is returned.
std::string AddTouch(std::vector<BuiltRecord>& out, const ProbeReach& reach, const Vec3& p,
                     const Vec3& n, double approach) {
  const Vec3 start = p + n * approach;
  if (std::string why = reach.TouchProblem(p); !why.empty()) return why;
  if (std::string why = reach.MoveProblem(start); !why.empty()) return why;
  // The approach and the retract: one move, written once.
  std::string move = Move(start);
  out.push_back({host::kRecordTypeMove, host::kRecordSendable, move, Of(start)});
  out.push_back({host::kRecordTypePoint,
                 host::kRecordSendable | host::kRecordEditorItem | host::kRecordPoint, Touch(p, n),
                 Of(start)});
  out.push_back({host::kRecordTypeMove, host::kRecordSendable, std::move(move), Of(start)});
  return {};
}

BuiltList Fail(std::string why) {
  return {{}, std::move(why)};
}

// The targets are read by the point files' target reader, so a file the
// report reads is a file the scan reads: lengths in the host's unit (a units
// line converts them), directions unit vectors.
BuiltList TargetScan(const host::FeatureSettings& s, const ProbeReach& reach, double approach) {
  if (s.target_file.empty()) return Fail("no target file");
  std::vector<std::array<double, 6>> targets;
  try {
    targets = pointfiles::ReadTargetList(s.target_file, s.inch_mode);
  } catch (const Error& error) {
    std::string why = i18n::DescribeError(error);
    if (why.ends_with('.')) why.pop_back();  // the reason goes on inside a sentence
    return Fail("the target file " + s.target_file + " cannot be read: " + why);
  }
  if (targets.empty()) return Fail("the target file holds no targets");
  BuiltList list;
  list.records.reserve(targets.size() * 3 + 2);
  for (std::size_t index = 0; index < targets.size(); ++index) {
    const auto& t = targets[index];
    const std::string why =
        AddTouch(list.records, reach, Vec3{t[0], t[1], t[2]}, Vec3{t[3], t[4], t[5]}, approach);
    if (!why.empty()) return Fail("target " + std::to_string(index + 1) + ": " + why);
  }
  return list;
}

// The direction restricted to the plane of the axis pair ("XY", "ZX" ...).
Vec3 InAxisPair(Vec3 d, const std::string& pair) {
  if (pair.size() != 2) return d;
  for (int axis = 0; axis < 3; ++axis) {
    const char letter = static_cast<char>('X' + axis);
    if (std::toupper(pair[0]) != letter && std::toupper(pair[1]) != letter) d[axis] = 0;
  }
  return d;
}

// The soft probe's pair "S " (or "S"): the probe follows the surface, and the
// scan goes along its tracking direction instead of an axis pair's plane.
bool IsSoftProbePair(const std::string& pair) {
  return (pair.size() == 1 || (pair.size() == 2 && pair[1] == ' ')) &&
         std::toupper(static_cast<unsigned char>(pair[0])) == 'S';
}

// "+X" .. "-Z" as a unit vector; zero for anything else.
Vec3 TrackingDirection(const std::string& text) {
  Vec3 d;
  if (text.size() != 2 || (text[0] != '+' && text[0] != '-')) return d;
  const int axis = std::toupper(static_cast<unsigned char>(text[1])) - 'X';
  if (axis < 0 || axis > 2) return d;
  d[axis] = text[0] == '+' ? 1 : -1;
  return d;
}

Vec3 ScanDirection(const host::FeatureSettings& s) {
  if (IsSoftProbePair(s.dep_ind_axis)) return TrackingDirection(s.auto_track_direction);
  return InAxisPair(Of(s.direction_vector), s.dep_ind_axis);
}

// The safe move at the altitude above a point of the contour.
std::string AddSafeMove(std::vector<BuiltRecord>& out, const ProbeReach& reach, const Vec3& safe) {
  if (std::string why = reach.MoveProblem(safe); !why.empty()) return "the altitude: " + why;
  out.push_back({host::kRecordTypeMove, host::kRecordSendable, Move(safe), Of(safe)});
  return {};
}

// One touch every increment from the first position up to the second one's
// place along the scan direction (`span`), never past it; a soft probe takes
// at most NoTargets of them.
double TouchCount(const host::FeatureSettings& s, double span) {
  const double count = std::floor(std::max(span, 0.0) / s.dist_touch) + 1;
  return s.analog_mode ? std::min(count, static_cast<double>(s.no_targets)) : count;
}

// The touches along the contour between two moves at the altitude above it.
BuiltList UnknownScan(const host::FeatureSettings& s, const ProbeReach& reach, double approach) {
  if (!(s.dist_touch > 0) || !std::isfinite(s.dist_touch))
    return Fail("the increment is not positive");
  if (!std::isfinite(s.altitude)) return Fail("the altitude is not a number");
  if (s.altitude < 0) return Fail("the altitude is below the surface");
  const Vec3 n = Of(s.surface_normal).Unit();
  if (n.Length() == 0) return Fail("the surface normal is zero");
  Vec3 d = ScanDirection(s);
  d = (d - n * d.Dot(n)).Unit();
  if (d.Length() == 0) return Fail("the scan direction is zero or along the normal");
  const Vec3 start = Of(s.first_position);
  const double count = TouchCount(s, (Of(s.second_position) - start).Dot(d));
  if (!(count >= 1) || count > kMaxTouches) return Fail("the scan has no or too many touches");
  const double altitude = s.altitude / platform::MillimetresPerUnit(s.inch_mode);
  BuiltList list;
  list.records.reserve(static_cast<std::size_t>(count) * 3 + 4);
  if (std::string why = AddSafeMove(list.records, reach, start + n * altitude); !why.empty())
    return Fail(why);
  Vec3 p = start;
  for (long k = 0; k < static_cast<long>(count); ++k) {
    p = start + d * (s.dist_touch * static_cast<double>(k));
    const std::string why = AddTouch(list.records, reach, p, n, approach);
    if (!why.empty()) return Fail("touch " + std::to_string(k + 1) + ": " + why);
  }
  if (std::string why = AddSafeMove(list.records, reach, p + n * altitude); !why.empty())
    return Fail(why);
  return list;
}

}  // namespace

std::string SolveCommand(const host::FeatureSettings& settings) {
  const std::string& type = settings.best_fit_type;
  std::string code;
  if (fit::FitKindFromCode(type)) {
    code = type;
  } else {
    char* end = nullptr;
    const long feature = std::strtol(type.c_str(), &end, 10);
    for (const char* candidate : {"bp", "b2", "bc", "bs", "bi", "bk", "bd"}) {
      const auto kind = fit::FitKindFromCode(candidate);
      if (!type.empty() && *end == '\0' && kind && fit::FeatureTypeOf(*kind) == feature) {
        code = candidate;
      }
    }
  }
  if (code.empty()) return {};
  const std::string comp = settings.probe_comp_type.empty() ? "off" : settings.probe_comp_type;
  return "BF " + code + "," + comp;
}

BuiltList BuildCommandList(const host::FeatureSettings& settings, const ListGeometry& geometry) {
  const double approach = geometry.approach_mm / platform::MillimetresPerUnit(settings.inch_mode);
  const ProbeReach reach(geometry.travel, geometry.tip_radius_mm, settings.inch_mode);
  BuiltList list = geometry.target_scan ? TargetScan(settings, reach, approach)
                                        : UnknownScan(settings, reach, approach);
  if (!list.problem.empty()) return list;
  list.records.push_back({0, host::kRecordSolve, "SOLVE", {}});
  if (settings.best_fit) {
    const std::string solve = SolveCommand(settings);
    if (solve.empty())
      return Fail("the best-fit type \"" + settings.best_fit_type + "\" is unknown");
    list.records.push_back({0, host::kRecordSendable, solve, {}});
  }
  return list;
}

}  // namespace kenvar::sim
