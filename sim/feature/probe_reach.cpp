/*
 * Checks probe positions given in the host's unit against the machine's table and travel in
 * millimetres. Each check returns a sentence naming the position, or an empty string when the
 * position is reachable. A move must keep the probe centre a tip radius above the table top, while
 * a touch may reach the top itself.
 */
#include "sim/feature/probe_reach.h"

#include "platform/length_units.h"
#include "sim/output/number_text.h"

namespace kenvar::sim {
namespace {

std::string Number(double value) {
  std::string text;
  output::AppendCompact(text, value);
  return text;
}

}  // namespace

// Positions are written in the host's unit; the limits in the messages are written in millimetres.
std::string PositionText(const Vec3& p) {
  std::string text = "X";
  output::AppendCompact(text, p.x);
  text += ",Y";
  output::AppendCompact(text, p.y);
  text += ",Z";
  output::AppendCompact(text, p.z);
  return text;
}

ProbeReach::ProbeReach(const Travel& travel, double tip_radius_mm, bool inch_mode)
    : travel_(travel),
      tip_radius_mm_(tip_radius_mm),
      millimetres_(platform::MillimetresPerUnit(inch_mode)) {}

std::string ProbeReach::MoveProblem(const Vec3& p) const {
  return Problem("the move to ", p, tip_radius_mm_);
}

std::string ProbeReach::TouchProblem(const Vec3& p) const {
  return Problem("the touch at ", p, 0);
}

// A position that is no number is outside the travel.
std::string ProbeReach::Problem(const char* what, const Vec3& p, double above_table_mm) const {
  // In inch mode, for example, Z 0.5 becomes 12.7 mm.
  const Vec3 mm = p * millimetres_;
  // The table is checked before the travel, so a position that fails both is reported as hitting
  // the table.
  if (mm.z < travel_.TableTop() + above_table_mm) {
    return what + PositionText(p) + " would take the probe into the table (top at Z " +
           Number(travel_.TableTop()) + " mm)";
  }
  for (int axis = 0; axis < 3; ++axis) {
    // The comparison is written so that a NaN coordinate fails it.
    if (!(mm[axis] >= travel_.low[axis] && mm[axis] <= travel_.high[axis])) {
      return what + PositionText(p) + " is outside the machine's travel (" + TravelText() + ")";
    }
  }
  return {};
}

// "X -1000 to 1000, Y -1000 to 1000, Z 0 to 1000 mm"
std::string ProbeReach::TravelText() const {
  std::string text;
  for (int axis = 0; axis < 3; ++axis) {
    if (axis > 0) text += ", ";
    text += static_cast<char>('X' + axis);
    text += " " + Number(travel_.low[axis]) + " to " + Number(travel_.high[axis]);
  }
  return text + " mm";
}

}  // namespace kenvar::sim
