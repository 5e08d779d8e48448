#pragma once
// What the report knows about each host feature type code: the kind name the
// part program's sequence counters are kept under, and the subkey of the
// inspection defaults that holds the type's report rows. Plain constexpr data
// so that the simulated host's installation can write the same keys.

#include <array>
#include <string_view>

namespace kenvar::inspection {

struct FeatureKind {
  int first_type;
  int last_type;
  std::string_view kind_name;    // empty: no sequence counter of its own
  std::string_view rows_subkey;  // empty: the rows live on the defaults key itself
};

inline constexpr std::array<FeatureKind, 23> kFeatureKinds{{
    {1, 1, "MeasurePoint", "Point"},
    {2, 2, "MeasurePlane", "Plane"},
    {3, 3, "MeasureLine", "Line"},
    {4, 6, "MeasureCircle", "Circle"},
    {7, 9, "MeasureSphere", "Sphere"},
    {10, 12, "MeasureCylinder", "Cylinder"},
    {13, 15, "MeasureCone", "Cone"},
    {16, 18, "MeasureEllipse", "Ellipse"},
    {19, 19, "MeasureDistance", "Distance"},
    {20, 22, "MeasureWidth", "Width"},
    {23, 25, "", "Cparlnf"},
    {26, 28, "", "Cparlnr"},
    {29, 29, "MeasureRectangle", ""},
    {30, 30, "UnknownScan", ""},
    {32, 32, "TargetScan", ""},
    {5001, 5001, "RelationAngle", "Angle"},
    {5002, 5002, "RelationParallelism", "Parallelism"},
    {5003, 5003, "RelationPerpendicularity", "Perpendicularity"},
    {5004, 5004, "RelationAngularity", ""},
    {5005, 5005, "RelationTotalRunout", ""},
    {5006, 5006, "RelationCircularRunout", ""},
    {5007, 5007, "RelationPosition", ""},
    {5008, 5008, "RelationConcentricityCoaxiality", ""},
}};

// The entry of a feature type code; nullptr for a code the host does not define.
constexpr const FeatureKind* FindFeatureKind(long type) {
  for (const FeatureKind& kind : kFeatureKinds) {
    if (type >= kind.first_type && type <= kind.last_type) return &kind;
  }
  return nullptr;
}

}  // namespace kenvar::inspection
