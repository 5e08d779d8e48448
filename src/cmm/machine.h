#pragma once
// What the host needs of a coordinate measuring machine: what the station
// has, where the probe is, moves, touches, position queries and tip changes.
// The host's command interpreter holds only this interface, never a concrete
// machine: the simulated machine (sim/machine) is one implementation, a
// controller reached over the network another.
//
// Everything here is in millimetres and degrees in the machine's
// coordinates; the host converts its own units at its command texts.
//
// Requests are asynchronous. Each returns at once with its id, and its answer
// comes exactly once through its `Done`, on the event loop's thread: from
// inside the request when the machine needs no time for it (the simulated
// machine moving at once), or later from the event loop (a timer, a socket).
// The caller treats both alike. Requests are carried out in the order they
// were made. Cancel ends one without an answer.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "cmm/vec3.h"

namespace kenvar::cmm {

// What the station has.
struct Station {
  bool dcc = true;  // moves and touches under computer control
  bool rotary_table = false;
};

struct ProbeTip {
  std::string name;
  double diameter = 2.0;  // mm
  std::string description;
  friend bool operator==(const ProbeTip&, const ProbeTip&) = default;
};

// One measured point: probe centre, surface contact (one tip radius from the
// centre, against the normal) and the surface's outward normal.
struct MeasuredPoint {
  Vec3 centre;
  Vec3 contact;
  Vec3 normal;
};

// How the host wants the probe driven, in millimetres and mm/s: the speed of
// moves and of touches, how far before the surface a touch starts (its
// approach; the rest of its travel is the search past the nominal point),
// how far it backs off after the contact, and the host's active tip.
struct Motion {
  double move_speed = 100;
  double touch_speed = 5;
  double approach = 5;
  double retract = 1;
  ProbeTip tip;
  friend bool operator==(const Motion&, const Motion&) = default;
};

// How a request ended.
enum class Status {
  kDone,
  kMissed,  // a touch found no surface within its travel
  kFailed,  // the machine could not do it; `error` says why, in its own words
};

struct Answer {
  Status status = Status::kDone;
  std::string error;
  Vec3 position;        // where the probe centre is now
  MeasuredPoint point;  // a touch's point (kDone)
  double travel = 0;    // millimetres the probe moved
};

using Done = std::function<void(const Answer&)>;
using RequestId = std::uint64_t;

class Machine {
 public:
  virtual ~Machine() = default;

  virtual Station Has() const = 0;
  // Where the probe centre and the rotary table were last known to be.
  virtual Vec3 Position() const = 0;
  virtual double TableAngle() const = 0;

  // The motion the requests made from now on use.
  virtual void UseMotion(const Motion& motion) = 0;
  // Moves the probe centre to `target` and, when given, the rotary table to
  // `table_degrees`.
  virtual RequestId MoveTo(const Vec3& target, std::optional<double> table_degrees, Done done) = 0;
  // Moves to `start`, then drives the probe along `direction` for at most
  // `travel` until the tip meets a surface (Answer::point), and backs off.
  // No surface within the travel: kMissed.
  virtual RequestId Touch(const Vec3& start, const Vec3& direction, double travel, Done done) = 0;
  // Asks the machine where the probe is (Answer::position).
  virtual RequestId QueryPosition(Done done) = 0;
  // Makes `tip` of the probe set the active tip.
  virtual RequestId ChangeTip(const ProbeTip& tip, Done done) = 0;
  // No answer comes for `id` any more; a move under way stops where it is.
  // Unknown or answered ids are ignored.
  virtual void Cancel(RequestId id) = 0;
};

}  // namespace kenvar::cmm
