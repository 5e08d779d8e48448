/*
 * Simulates touches on the part and keeps the list of takes the host makes. Touch first moves the
 * probe to the start, then marches the probe centre along the direction by the part's signed
 * distance less the tip radius until that gap falls below the contact tolerance. It then records
 * the contact with noise and backs the probe off. Touch never records a take itself; the caller
 * passes the result to RecordTake, and Unmeasure and Points read that list.
 */
#include "sim/machine/machine.h"

#include <algorithm>

#include "host/common_data.h"

namespace kenvar::sim {
namespace {

// A gap below this counts as contact. Marching only by the gap closes in on the surface without
// ever quite reaching it.
constexpr double kContactTolerance = 1e-7;  // mm
// Bounds the march, so a path that grazes a surface and keeps shrinking its gap ends as a missed
// touch.
constexpr int kMaxSteps = 100000;

}  // namespace

Machine::Machine(MachineSettings settings, Part part)
    : settings_(std::move(settings)), part_(std::move(part)), noise_engine_(part_.seed) {}

double Machine::MoveTo(const Vec3& target) {
  const double distance = (target - settings_.probe_position).Length();
  settings_.probe_position = target;
  return distance;
}

TouchResult Machine::Touch(const Vec3& start, const Vec3& direction, double travel) {
  TouchResult result;
  result.travel = MoveTo(start);
  const Vec3 u = direction.Unit();
  const double r = TipRadius();
  // A zero direction, or a start whose tip already overlaps material (negative gap), fails at
  // once. The reported travel still counts the move to the start, and the probe stays there.
  if (u.Length() == 0 || part_.Distance(start) - r < 0) {
    result.status = host::kStatusTouchFailed;
    return result;
  }
  // March along the distance to the surface: each step is at most the gap,
  // so the tip never passes through it.
  double t = 0;
  // The last step may carry t past `travel`. The loop then ends and the touch counts as missed.
  for (int step = 0; step < kMaxSteps && t <= travel; ++step) {
    const double gap = part_.Distance(start + u * t) - r;
    if (gap < kContactTolerance) {
      const Vec3 centre = start + u * t;
      result.point = WithNoise(centre);
      result.travel += t;
      // The probe backs off `dcc.backoff` millimetres back along the touch direction from the
      // contact centre.
      settings_.probe_position = centre - u * settings_.dcc.backoff;
      return result;
    }
    // The form error makes the distance inexact; shorter steps stay safe.
    t += part_.form_error > 0 ? gap * 0.5 : gap;
  }
  // On a miss the whole travel counts, and the probe ends at the far end of the path.
  result.status = host::kStatusMissedSurface;
  result.travel += travel;
  settings_.probe_position = start + u * travel;
  return result;
}

bool Machine::Unmeasure() {
  if (takes_.empty()) return false;
  const bool had_point = takes_.back().has_value();
  takes_.pop_back();
  return had_point;
}

std::vector<MeasuredPoint> Machine::Points() const {
  std::vector<MeasuredPoint> points;
  for (const auto& take : takes_) {
    if (take) points.push_back(*take);
  }
  return points;
}

// The same error vector shifts both the centre and the contact point. The contact lies one tip
// radius from the centre against the part's outward normal, which is taken at the exact centre.
// Each noisy touch draws three numbers from the engine, so the noise sequence depends on the
// number of touches since the seed.
MeasuredPoint Machine::WithNoise(const Vec3& centre) {
  const Vec3 normal = part_.Normal(centre);
  Vec3 error;
  if (part_.noise_sigma > 0) {
    std::normal_distribution<double> noise(0.0, part_.noise_sigma);
    error = {noise(noise_engine_), noise(noise_engine_), noise(noise_engine_)};
  }
  return {centre + error, centre - normal * TipRadius() + error, normal};
}

}  // namespace kenvar::sim
