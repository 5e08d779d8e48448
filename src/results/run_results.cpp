/*
 * Finds an inspected feature's report row by its mnemonic, and gives the display names of the
 * feature and run kinds.
 */
#include "results/run_results.h"

namespace kenvar::results {

// A linear search in report order: the first row with the mnemonic wins, and nullptr comes back
// when none matches. The pointer stays good only while rows is unchanged.
const FeatureRow* InspectedFeature::Row(const std::string& mnemonic) const {
  for (const FeatureRow& row : rows) {
    if (row.row == mnemonic) return &row;
  }
  return nullptr;
}

const char* FeatureKindName(FeatureKind kind) {
  switch (kind) {
    case FeatureKind::kPoint:
      return "point";
    case FeatureKind::kPlane:
      return "plane";
    case FeatureKind::kLine:
      return "line";
    case FeatureKind::kCircle:
      return "circle";
    case FeatureKind::kSphere:
      return "sphere";
    case FeatureKind::kCylinder:
      return "cylinder";
    case FeatureKind::kCone:
      return "cone";
    case FeatureKind::kOther:
      // kOther and any value outside the enum both give "feature".
      break;
  }
  return "feature";
}

const char* RunKindName(RunKind kind) {
  switch (kind) {
    case RunKind::kTargetScan:
      return "target scan";
    case RunKind::kUnknownScan:
      return "unknown scan";
    case RunKind::kInspection:
      // kInspection and any value outside the enum both give "inspection".
      break;
  }
  return "inspection";
}

}  // namespace kenvar::results
