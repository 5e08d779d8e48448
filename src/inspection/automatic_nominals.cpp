/*
 * Builds a feature's nominals from the feature library, only in automatic mode without teaching.
 * The type code picks which groups are added: position, direction, diameter and radius, the type
 * 16 to 18 values, or the types 13 to 15 angle. Each value carries its DA index, and the vector's
 * order is the order of entry. Step cylinders get a position whatever their type.
 */
#include "inspection/automatic_nominals.h"

namespace kenvar::inspection {

namespace {

// DA indices of the rows filled here.
constexpr int kX = 2;
constexpr int kDiameter = 5;
constexpr int kRadius = 6;
constexpr int kAngle = 7;
constexpr int kI = 14;
constexpr int kMajorRadius = 17;

// A stepped cylinder of type 12 is reported from its first step, looking
// back along the axis; type 10 from its second step.
constexpr long kStepFromFirst = 12;
constexpr long kStepFromSecond = 10;

// Both ends are included.
bool In(long type, long first, long last) {
  return type >= first && type <= last;
}

// Writes three consecutive DA indices: kX gives 2, 3, 4 for x, y, z, and kI gives 14, 15, 16.
void AddTriple(std::vector<NominalValue>& out, int first_da, double a, double b, double c) {
  out.push_back({first_da, a});
  out.push_back({first_da + 1, b});
  out.push_back({first_da + 2, c});
}

void AddPosition(const host::FeatureLibrary& fmc, long type, bool step,
                 std::vector<NominalValue>& out) {
  double x = 0, y = 0, z = 0;
  // A step cylinder of any type other than 12 takes the third position; type 12 and non-step
  // features take the first.
  if (step && type != kStepFromFirst) {
    fmc.GetThirdPosition(x, y, z);
  } else {
    fmc.GetFirstPosition(x, y, z);
  }
  AddTriple(out, kX, x, y, z);
}

void AddDirection(const host::FeatureLibrary& fmc, long type, bool step,
                  std::vector<NominalValue>& out) {
  double i = 0, j = 0, k = 0;
  fmc.GetDirectionVector(i, j, k);
  // A type 12 step cylinder gets its direction negated, pointing back along the axis.
  const double sign = step && type == kStepFromFirst ? -1.0 : 1.0;
  AddTriple(out, kI, sign * i, sign * j, sign * k);
}

}  // namespace

std::vector<NominalValue> AutomaticNominals(const host::FeatureLibrary& fmc, long type) {
  std::vector<NominalValue> out;
  if (!fmc.AutoMode() || fmc.TeachMode()) return out;
  const bool step = fmc.TypeIsStepCylinder();
  if (step || type == 1 || type == 3 || In(type, 4, 9) || In(type, 16, 18)) {
    AddPosition(fmc, type, step, out);
  }
  if (In(type, 2, 3) || In(type, 10, 15)) AddDirection(fmc, type, step, out);
  if (In(type, 4, 12) || In(type, 20, 28)) {
    // Only a type 10 step cylinder uses Diameter2; every other type here uses Diameter.
    const double diameter = step && type == kStepFromSecond ? fmc.Diameter2() : fmc.Diameter();
    out.push_back({kDiameter, diameter});
    out.push_back({kRadius, diameter / 2});
  }
  if (In(type, 16, 18)) {
    // Types 16 to 18 take Diameter2 as the radius: Diameter2 3.0 gives diameter 6.0 and radius
    // 3.0. The major radius takes Diameter unchanged.
    out.push_back({kDiameter, 2 * fmc.Diameter2()});
    out.push_back({kRadius, fmc.Diameter2()});
    out.push_back({kAngle, fmc.Offset()});
    out.push_back({kMajorRadius, fmc.Diameter()});
  }
  if (In(type, 13, 15)) out.push_back({kAngle, fmc.Offset()});
  return out;
}

}  // namespace kenvar::inspection
