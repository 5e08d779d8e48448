#pragma once
// The simulated coordinate measuring machine: probe position and tip, DCC
// parameters, working plane, unit mode, what the station has (DCC, rotary
// table, remote control unit) and the part on its table. Everything inside
// is in millimetres and degrees; the host converts at its command texts.
//
// A touch drives the probe centre along a direction until the tip meets the
// part's surface (the probe centre is then one tip radius from it), records
// the point with the machine's measurement noise and backs off. No surface
// within the travel is a missed touch; a probe already touching at the start
// is a failed touch.
//
// The host drives it through the machine interface (SimulatedMachine,
// sim/machine/simulated_machine.h); its settings also hold what the host keeps
// of the station (unit, working plane, DCC parameters, probe set) and the
// takes are the host's measured points.

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cmm/machine.h"
#include "platform/length_units.h"
#include "sim/machine/part.h"
#include "sim/machine/vec3.h"

namespace kenvar::sim {

enum class WorkingPlane { kXY, kYZ, kZX };

struct DccParameters {
  double backoff = 1.0;      // mm
  double clearance = 5.0;    // mm
  double overdrive = 2.0;    // mm
  double probe_speed = 100;  // mm/s
  double table_speed = 10;   // deg/s
  double touch_speed = 5;    // mm/s
  double altitude = 50.0;    // mm
  Vec3 move_tolerance{0.05, 0.05, 0.05};
  Vec3 touch_tolerance{0.1, 0.1, 0.1};
};

// The room the probe centre has, in millimetres: the axes' travel. The part
// stands on the table, whose top is the bottom of the travel (Z 0, the table
// top of the default part), so the probe centre stays a tip radius above it.
struct Travel {
  Vec3 low{-1000, -1000, 0};
  Vec3 high{1000, 1000, 1000};
  double TableTop() const { return low.z; }
};

using cmm::ProbeTip;

struct MachineSettings {
  bool inches = false;
  WorkingPlane plane = WorkingPlane::kXY;
  bool dcc_available = true;
  bool rotary_table = false;
  bool rcu_on_line = true;  // remote control unit on line (MpOnLine)
  double tip_diameter = 2.0;
  std::string tip_name = "T1";
  std::vector<ProbeTip> tips{{"T1", 2.0, "Ruby 2 mm, straight"},
                             {"T2", 1.0, "Ruby 1 mm, straight"},
                             {"T3", 3.0, "Ruby 3 mm, 20 mm extension"},
                             {"T4", 4.0, "Ruby 4 mm, star"}};
  DccParameters dcc;
  Travel travel;
  Vec3 probe_position{100, 100, 100};
  // Probe travel in millimetres per second of the loop's clock; 0 moves at
  // once (a move's answer then comes inside its request).
  double move_speed = 0;
  // The host's default tolerances of a deviation (DS row of the result
  // array, s(8, 2) and s(8, 3)) in millimetres, before anything is entered.
  double default_plus_tolerance = 0.05;
  double default_minus_tolerance = -0.05;
  // Seconds a polled query ("IM", "QP", an answered jog-box wait) takes the
  // controller to answer, on the loop's clock; 0 answers at once.
  double query_time = 0.05;
  // Touches record the surface point (probe centre moved back by the tip
  // radius along the surface normal) rather than the probe centre.
  bool compensate_touches = true;
};

using cmm::MeasuredPoint;

struct [[nodiscard]] TouchResult {
  long status = 0;  // 0 touched, -91 missed the surface, -40 touch failed
  MeasuredPoint point;
  double travel = 0;  // millimetres the probe moved
};

class Machine {
 public:
  Machine(MachineSettings settings, Part part);

  MachineSettings& Settings() { return settings_; }
  const MachineSettings& Settings() const { return settings_; }
  const Part& GetPart() const { return part_; }
  // Millimetres per host unit.
  double UnitFactor() const { return platform::MillimetresPerUnit(settings_.inches); }
  double TipRadius() const { return settings_.tip_diameter / 2; }

  const Vec3& Position() const { return settings_.probe_position; }
  double RotaryAngle() const { return rotary_angle_; }
  // Moves the probe (no collision check, as a DCC move trusts its path);
  // returns the distance travelled.
  double MoveTo(const Vec3& target);
  void RotateTo(double degrees) { rotary_angle_ = degrees; }

  // Touch from `start` along `direction` for at most `travel`. The probe
  // first moves to `start`.
  TouchResult Touch(const Vec3& start, const Vec3& direction, double travel);
  // The point a touch records: contact or centre, as the machine compensates.
  Vec3 Recorded(const MeasuredPoint& point) const {
    return settings_.compensate_touches ? point.contact : point.centre;
  }

  // Every touch command leaves one take, with its point or (failed) none;
  // un-measuring drops the last take, so undoing a failed touch never
  // removes the point of an earlier one.
  void RecordTake(std::optional<MeasuredPoint> point) { takes_.push_back(point); }
  // Drops the last take; true when it held a point.
  bool Unmeasure();
  // The measured points in order.
  std::vector<MeasuredPoint> Points() const;

 private:
  MeasuredPoint WithNoise(const Vec3& centre);

  MachineSettings settings_;
  Part part_;
  std::mt19937 noise_engine_;
  double rotary_angle_ = 0;
  std::vector<std::optional<MeasuredPoint>> takes_;
};

}  // namespace kenvar::sim
