#include "sim/host/host_core.h"

namespace kenvar::sim {
namespace {

// The deviation (DS) row of the result array and its tolerance columns.
constexpr int kDeviationRow = 8;
constexpr int kPlusToleranceColumn = 2;
constexpr int kMinusToleranceColumn = 3;

}  // namespace

// The numbering runs 2 X, 3 Y, 4 Z in cyclic order: kYZ gives s1 = 3, s2 = 4, s3 = 2.
void PlaneAxes(WorkingPlane plane, long& s1, long& s2, long& s3) {
  switch (plane) {
    case WorkingPlane::kXY:
      s1 = 2, s2 = 3, s3 = 4;
      return;
    case WorkingPlane::kYZ:
      s1 = 3, s2 = 4, s3 = 2;
      return;
    case WorkingPlane::kZX:
      s1 = 4, s2 = 2, s3 = 3;
      return;
  }
}

// Copies the machine settings into the host registers: the unit, DCC altitude and clearance,
// remote-control state, and the working plane's axis register numbers.
void HostCore::SyncMachineRegisters() {
  const MachineSettings& settings = machine.Settings();
  registers.inches = settings.inches;
  registers.altitude = settings.dcc.altitude;
  registers.clearance = settings.dcc.clearance;
  registers.mp_on_line = settings.rcu_on_line;
  PlaneAxes(settings.plane, registers.s1, registers.s2, registers.s3);
}

void HostCore::SetDefaultTolerances() {
  const MachineSettings& settings = machine.Settings();
  auto& deviation = registers.s[kDeviationRow];
  // Settings hold millimetres; dividing by the unit factor gives host units. With a factor of
  // 25.4, 0.0254 mm becomes 0.001.
  deviation[kPlusToleranceColumn] = settings.default_plus_tolerance / machine.UnitFactor();
  deviation[kMinusToleranceColumn] = settings.default_minus_tolerance / machine.UnitFactor();
}

}  // namespace kenvar::sim
