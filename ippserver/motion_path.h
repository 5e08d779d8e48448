#pragma once
// The path a command moves the probe along: straight segments from a start,
// each taking its length over the machine's speed (no time at all when the
// machine moves at once). The DME follows it on the real clock, so a client
// sees the probe in flight, and an abort stops it where it is.

#include <vector>

#include "sim/machine/vec3.h"

namespace kenvar::ippserver {

class MotionPath {
 public:
  // `speed` in millimetres per second; 0 moves at once.
  MotionPath(sim::Vec3 start, double speed) : end_(start), speed_(speed) {}

  void MoveTo(const sim::Vec3& to);
  bool Empty() const { return segments_.empty(); }
  // Seconds the whole path takes.
  double Duration() const { return duration_; }
  const sim::Vec3& End() const { return end_; }
  // Where the probe is `seconds` after the start.
  sim::Vec3 PositionAt(double seconds) const;

 private:
  struct Segment {
    sim::Vec3 from;
    sim::Vec3 to;
    double begins = 0;
    double seconds = 0;
  };

  sim::Vec3 end_;
  double speed_ = 0;
  double duration_ = 0;
  std::vector<Segment> segments_;
};

}  // namespace kenvar::ippserver
