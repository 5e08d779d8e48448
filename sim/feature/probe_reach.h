#pragma once
// Where a measuring command list may send the probe: inside the machine's
// travel, the probe centre a tip radius above the table top, and a touched
// point not below it. The list builder asks before it hands a list out, so
// a list that would leave the travel is never sent and nothing moves.
// Positions are in the host's unit (inches in inch mode), the travel in
// millimetres.

#include <string>

#include "sim/machine/machine.h"

namespace kenvar::sim {

// "X10,Y20,Z6": a position as the host's commands write it.
std::string PositionText(const Vec3& p);

class ProbeReach {
 public:
  ProbeReach(const Travel& travel, double tip_radius_mm, bool inch_mode);

  // Why the probe centre cannot go to `p`; empty when it can.
  std::string MoveProblem(const Vec3& p) const;
  // Why the surface point `p` cannot be touched; empty when it can.
  std::string TouchProblem(const Vec3& p) const;

 private:
  std::string Problem(const char* what, const Vec3& p, double above_table_mm) const;
  std::string TravelText() const;

  Travel travel_;
  double tip_radius_mm_;
  double millimetres_;  // per host unit
};

}  // namespace kenvar::sim
