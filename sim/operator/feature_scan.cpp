/*
 * Plans and runs a feature scan of the simulated part. PlanFeatureScan picks the part's first
 * solid spec of a kind that suits the feature. It returns a FeatureScan of a fit code and target
 * points, each a position with a surface normal. RunFeatureScan writes those targets to a CSV file
 * in the given directory and configures the feature library for a best-fit target-file scan. It
 * then builds the library's command list and sends each live, sendable record through `send`, in
 * list order.
 */
#include "sim/operator/feature_scan.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include "platform/error.h"
#include "platform/number_text.h"
#include "platform/paths.h"

namespace kenvar::sim {
namespace {

constexpr int kRingPoints = 12;
constexpr int kSpherePoints = 8;
constexpr double kPlaneSpan = 10.0;     // mm either side of the plane's point
constexpr int kTargetFeatureKind = 18;  // the library's kind of a target-file scan

Error ScanError(const std::string& what) {
  return Error(5000, "Sim.FeatureScan", what);
}

Vec3 At(const std::vector<double>& n, std::size_t i) {
  return {n[i], n[i + 1], n[i + 2]};
}

// Two unit vectors across `axis`.
void Across(const Vec3& axis, Vec3& u, Vec3& v) {
  const Vec3 helper = std::abs(axis.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
  u = Vec3{helper.y * axis.z - helper.z * axis.y, helper.z * axis.x - helper.x * axis.z,
           helper.x * axis.y - helper.y * axis.x}
          .Unit();
  v = Vec3{axis.y * u.z - axis.z * u.y, axis.z * u.x - axis.x * u.z, axis.x * u.y - axis.y * u.x};
}

void Add(std::vector<output::ScanPoint>& out, const Vec3& p, const Vec3& n) {
  out.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
}

// A ring of points around `axis` at `centre`; the normal leans by `lean`
// (radians) towards the axis direction, as on a cone.
void AddRing(std::vector<output::ScanPoint>& out, const Vec3& centre, const Vec3& axis,
             double radius, double lean = 0) {
  Vec3 u, v;
  Across(axis, u, v);
  for (int k = 0; k < kRingPoints; ++k) {
    const double a = 2 * std::numbers::pi * k / kRingPoints;
    const Vec3 radial = u * std::cos(a) + v * std::sin(a);
    Add(out, centre + radial * radius, radial * std::cos(lean) + axis * std::sin(lean));
  }
}

// The outer loop runs over the specs, so the earliest solid of any listed kind wins, whichever
// kind comes first in the list.
const SolidSpec* FindSolid(const Part& part, std::initializer_list<std::string_view> kinds) {
  for (const SolidSpec& spec : part.specs) {
    for (std::string_view kind : kinds) {
      if (spec.kind == kind) return &spec;
    }
  }
  return nullptr;
}

// Builds a 3 × 3 grid 10 mm apart on the plane, nine points in all, each with the plane's unit
// normal.
FeatureScan PlanePoints(const SolidSpec& plane) {
  FeatureScan scan{"bp", {}};
  const Vec3 point = At(plane.numbers, 0), normal = At(plane.numbers, 3).Unit();
  Vec3 u, v;
  Across(normal, u, v);
  for (int a = -1; a <= 1; ++a) {
    for (int b = -1; b <= 1; ++b) {
      Add(scan.targets, point + u * (a * kPlaneSpan) + v * (b * kPlaneSpan), normal);
    }
  }
  return scan;
}

// Builds one point at the top (+Z) and eight points on each of three latitudes measured up from
// the sphere's equator about world Z, 25 points in all.
FeatureScan SpherePoints(const SolidSpec& sphere) {
  FeatureScan scan{"bs", {}};
  const Vec3 centre = At(sphere.numbers, 0);
  const double radius = sphere.numbers[3];
  Add(scan.targets, centre + Vec3{0, 0, radius}, {0, 0, 1});
  for (const double latitude : {15.0, 45.0, 70.0}) {
    const double up = latitude * std::numbers::pi / 180;
    for (int k = 0; k < kSpherePoints; ++k) {
      const double a = 2 * std::numbers::pi * k / kSpherePoints;
      const Vec3 n{std::cos(up) * std::cos(a), std::cos(up) * std::sin(a), std::sin(up)};
      Add(scan.targets, centre + n * radius, n);
    }
  }
  return scan;
}

// Rings on a cylinder (both steps of a stepped one), or the one ring at half
// height of a circle.
FeatureScan CylinderPoints(const SolidSpec& cylinder, bool circle) {
  FeatureScan scan{circle ? "bc" : "bi", {}};
  const auto& n = cylinder.numbers;
  const Vec3 base = At(n, 0), axis = At(n, 3).Unit();
  const bool stepped = cylinder.kind == "stepcylinder";
  const double length = stepped ? n[7] + n[9] : n[7];
  if (circle) {
    const double half = length / 2;
    AddRing(scan.targets, base + axis * half, axis, stepped && half > n[7] ? n[8] : n[6]);
    return scan;
  }
  if (stepped) {
    for (const double f : {0.3, 0.7}) AddRing(scan.targets, base + axis * (f * n[7]), axis, n[6]);
    for (const double f : {0.3, 0.7}) {
      AddRing(scan.targets, base + axis * (n[7] + f * n[9]), axis, n[8]);
    }
    return scan;
  }
  for (const double f : {0.2, 0.5, 0.8})
    AddRing(scan.targets, base + axis * (f * length), axis, n[6]);
  return scan;
}

// Rings lie at 40, 65 and 90 percent of the length, each with radius t·tan(half). For a 30 degree
// cone of length 60, the first ring is at 24 with a radius of about 13.9. A lean of −half tilts
// each normal against the axis, square to the cone's side.
FeatureScan ConePoints(const SolidSpec& cone) {
  FeatureScan scan{"bk", {}};
  const auto& n = cone.numbers;
  const Vec3 apex = At(n, 0), axis = At(n, 3).Unit();
  const double half = n[6] * std::numbers::pi / 180;
  for (const double f : {0.4, 0.65, 0.9}) {
    const double t = f * n[7];
    AddRing(scan.targets, apex + axis * t, axis, t * std::tan(half), -half);
  }
  return scan;
}

}  // namespace

FeatureScan PlanFeatureScan(const Part& part, std::string_view feature) {
  const SolidSpec* solid = nullptr;
  if (feature == "plane") {
    solid = FindSolid(part, {"plane"});
  } else if (feature == "sphere") {
    solid = FindSolid(part, {"sphere"});
  } else if (feature == "cylinder" || feature == "circle") {
    solid = FindSolid(part, {"cylinder", "stepcylinder"});
  } else if (feature == "cone") {
    solid = FindSolid(part, {"cone"});
  } else {
    throw ScanError("unknown feature '" + std::string(feature) + "'");
  }
  // A known feature whose solid the part lacks throws here.
  if (solid == nullptr) throw ScanError("the part has no " + std::string(feature));
  if (feature == "plane") return PlanePoints(*solid);
  if (feature == "sphere") return SpherePoints(*solid);
  if (feature == "cone") return ConePoints(*solid);
  return CylinderPoints(*solid, feature == "circle");
}

// Each target becomes one line of six numbers with CRLF endings, and binary mode keeps the line
// endings unchanged. An earlier file is truncated. A file that cannot be opened leaves the stream
// failed, so the flush check reports it too.
void WriteTargetFile(const std::string& path, const std::vector<output::ScanPoint>& targets) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& t : targets) {
    out << platform::RealText(t.x) << ',' << platform::RealText(t.y) << ','
        << platform::RealText(t.z) << ',' << platform::RealText(t.i) << ','
        << platform::RealText(t.j) << ',' << platform::RealText(t.k) << "\r\n";
  }
  if (!out.flush()) throw ScanError("cannot write the target file " + path);
}

// The target file is written before the library is pointed at it. The new feature is made before
// any of its settings are set.
void RunFeatureScan(host::FeatureLibrary& fmc, const FeatureScan& scan,
                    const std::string& directory,
                    const std::function<void(const host::Command&)>& send) {
  const std::string targets = platform::JoinPath(directory, "feature_targets.csv");
  WriteTargetFile(targets, scan.targets);
  fmc.NewFeature(kTargetFeatureKind);
  fmc.SetTargetFile(targets);
  fmc.SettmpScanDataFile(platform::JoinPath(directory, "tmpScanData.csv"));
  fmc.SetAppendScanData(false);
  fmc.SetScanMode(true);
  fmc.SetAutoMode(true);
  fmc.SetBestFit(true);
  fmc.SetBestFitType(scan.fit_code);
  // The command list is asked for one entry per target point.
  if (fmc.MakeCommandList(static_cast<int>(scan.targets.size())) != 0) {
    throw ScanError("the feature library cannot build the measuring list");
  }
  // Rewinds the list so that GetNextRecord starts from its first record.
  fmc.ResetCommandList();
  host::Record record;
  while (fmc.GetNextRecord(record)) {
    // Records that are not live, or not marked sendable, are skipped and never sent.
    if (record.Live() && (record.flags & host::kRecordSendable) != 0) send(record.text);
  }
}

}  // namespace kenvar::sim
