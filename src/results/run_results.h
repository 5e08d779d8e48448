#pragma once
// The results of one finished run, whatever its finish: who ran what and
// how (the run), a target scan's compared pairs, the scan's measured
// points and an inspected feature with its report rows. Plain data, filled
// at the finish from what the finish computed for its report; the writers
// (results_file.h) turn it into QIF, CSV or JSON.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kenvar::results {

using Point3 = std::array<double, 3>;

enum class RunKind { kTargetScan, kUnknownScan, kInspection };

struct RunInfo {
  std::string id;           // a fresh UUID, the run's identity in every format
  std::string time;         // local time of the finish, "2026-12-13T11:49:51"
  std::string version;      // Kenvar's version
  std::string agent;        // "Kenvar.VododAzaz", "Ulmaro.Measure", ...
  std::string part;         // the part program's title
  std::string operator_id;  // the I.D. the operator entered ("" when none)
  bool inch = false;        // lengths in inches, else millimetres
  std::string plane;        // working plane: "XY", "YZ", "ZX"
  std::string machine;      // the machine's name
  int decimals = 4;         // decimals the report prints lengths with
  int angular_decimals = 4;
};

// One target against the actual point paired with it.
struct TargetPair {
  int target = 0;  // from 1
  Point3 nominal{};
  Point3 direction{};
  Point3 actual{};
  double deviation = 0;  // along the direction
  double plus_tol = 0;
  double minus_tol = 0;  // a magnitude: the lower limit is -minus_tol
  double excess = 0;     // beyond the tolerance, 0 inside it
  bool InTolerance() const { return excess == 0; }
};

// One row of an inspection report (the host's result array row).
struct FeatureRow {
  std::string row;  // its mnemonic: "X", "DI", "FM", ...
  bool angular = false;
  bool tolerance_only = false;  // no actual, nominal or minus tolerance (form rows)
  double actual = 0;
  double nominal = 0;
  double plus_tol = 0;
  double minus_tol = 0;
  double deviation = 0;
  double excess = 0;  // the out-of-tolerance column
  bool InTolerance() const { return excess == 0; }
};

enum class FeatureKind { kPoint, kPlane, kLine, kCircle, kSphere, kCylinder, kCone, kOther };

struct InspectedFeature {
  FeatureKind kind = FeatureKind::kOther;
  long type = 0;                 // the host's feature type code
  std::string name;              // as accepted on the report
  std::vector<FeatureRow> rows;  // the report's rows, in its order
  const FeatureRow* Row(const std::string& mnemonic) const;
};

struct RunResults {
  RunKind kind = RunKind::kTargetScan;
  RunInfo run;
  std::vector<TargetPair> pairs;
  std::vector<Point3> points;  // the scan's measured points
  std::optional<InspectedFeature> feature;
};

// "circle", "plane", ... ("feature" for kOther).
const char* FeatureKindName(FeatureKind kind);
// "target scan", "unknown scan", "inspection".
const char* RunKindName(RunKind kind);

}  // namespace kenvar::results
