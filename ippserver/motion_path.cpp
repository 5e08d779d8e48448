/*
 * Models motion as a chain of straight segments at one constant speed. MoveTo appends a segment
 * from the current end, and PositionAt finds a point in time along the chain.
 */
#include "ippserver/motion_path.h"

namespace kenvar::ippserver {

void MotionPath::MoveTo(const sim::Vec3& to) {
  const double length = (to - end_).Length();
  // A speed of 0 makes every segment take 0 seconds, so the path's duration stays 0.
  const double seconds = speed_ > 0 ? length / speed_ : 0;
  segments_.push_back({end_, to, duration_, seconds});
  duration_ += seconds;
  end_ = to;
}

sim::Vec3 MotionPath::PositionAt(double seconds) const {
  for (const Segment& segment : segments_) {
    if (seconds >= segment.begins + segment.seconds) continue;
    if (seconds <= segment.begins) return segment.from;
    // A zero-second segment never gets here, because the check above skips it, so the division is
    // by a positive time.
    const double fraction = (seconds - segment.begins) / segment.seconds;
    return segment.from + (segment.to - segment.from) * fraction;
  }
  return end_;
}

}  // namespace kenvar::ippserver
