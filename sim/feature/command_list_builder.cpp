#include "sim/feature/command_list_builder.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/error.h"
#include "platform/length_units.h"
#include "sim/fit/best_fit.h"
#include "sim/machine/vec3.h"
#include "sim/output/number_text.h"
#include "sim/output/scan_data_reader.h"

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
  std::string text = "AM X";
  output::AppendCompact(text, p.x);
  text += ",Y";
  output::AppendCompact(text, p.y);
  text += ",Z";
  output::AppendCompact(text, p.z);
  return text;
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
void AddTouch(std::vector<BuiltRecord>& out, const Vec3& p, const Vec3& n, double approach) {
  const Vec3 start = p + n * approach;
  out.push_back({host::kRecordTypeMove, host::kRecordSendable, Move(start), Of(start)});
  out.push_back({host::kRecordTypePoint,
                 host::kRecordSendable | host::kRecordEditorItem | host::kRecordPoint, Touch(p, n),
                 Of(start)});
  out.push_back({host::kRecordTypeMove, host::kRecordSendable, Move(start), Of(start)});
}

BuiltList Fail(std::string why) {
  return {{}, std::move(why)};
}

BuiltList TargetScan(const host::FeatureSettings& s, double approach) {
  if (s.target_file.empty()) return Fail("no target file");
  output::ScanData data;
  try {
    data = output::ReadScanData(s.target_file);
  } catch (const Error& error) {
    return Fail(error.Description());
  }
  if (data.points.empty()) return Fail("the target file holds no targets");
  // Targets are in the file's unit (millimetres unless it says inches).
  const double scale = platform::MillimetresPerUnit(data.unit == output::LengthUnit::Inch) /
                       platform::MillimetresPerUnit(s.inch_mode);
  BuiltList list;
  list.records.reserve(data.points.size() * 3 + 2);
  for (std::size_t index = 0; index < data.points.size(); ++index) {
    const auto& t = data.points[index];
    const Vec3 n = Vec3{t.i, t.j, t.k}.Unit();
    if (n.Length() == 0) return Fail("target " + std::to_string(index + 1) + " has no direction");
    AddTouch(list.records, Vec3{t.x, t.y, t.z} * scale, n, approach);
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

BuiltList UnknownScan(const host::FeatureSettings& s, double approach) {
  if (!(s.dist_touch > 0) || !std::isfinite(s.dist_touch))
    return Fail("the increment is not positive");
  const Vec3 n = Of(s.surface_normal).Unit();
  if (n.Length() == 0) return Fail("the surface normal is zero");
  Vec3 d = ScanDirection(s);
  d = (d - n * d.Dot(n)).Unit();
  if (d.Length() == 0) return Fail("the scan direction is zero or along the normal");
  const Vec3 start = Of(s.first_position);
  const double span = (Of(s.second_position) - start).Dot(d);
  const double count = s.analog_mode ? static_cast<double>(s.no_targets)
                                     : std::floor(std::max(span, 0.0) / s.dist_touch) + 1;
  if (!(count >= 1) || count > kMaxTouches) return Fail("the scan has no or too many touches");
  const double altitude = s.altitude / platform::MillimetresPerUnit(s.inch_mode);
  BuiltList list;
  list.records.reserve(static_cast<std::size_t>(count) * 3 + 4);
  const Vec3 safe_start = start + n * altitude;
  list.records.push_back(
      {host::kRecordTypeMove, host::kRecordSendable, Move(safe_start), Of(safe_start)});
  Vec3 p = start;
  for (long k = 0; k < static_cast<long>(count); ++k) {
    p = start + d * (s.dist_touch * static_cast<double>(k));
    AddTouch(list.records, p, n, approach);
  }
  const Vec3 safe_end = p + n * altitude;
  list.records.push_back(
      {host::kRecordTypeMove, host::kRecordSendable, Move(safe_end), Of(safe_end)});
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
  BuiltList list =
      geometry.target_scan ? TargetScan(settings, approach) : UnknownScan(settings, approach);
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
