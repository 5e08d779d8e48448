#pragma once
// Analytic surfaces of the simulated part, each as a signed distance: the
// distance from a point to the surface, positive outside the material. The
// machine finds touches by marching along this distance, so a surface only
// has to answer Distance (exact, or a lower bound of it).

#include <memory>
#include <string>

#include "sim/machine/vec3.h"

namespace kenvar::sim {

class Surface {
 public:
  virtual ~Surface() = default;
  virtual double Distance(const Vec3& p) const = 0;
  virtual std::string Describe() const = 0;
};

// Half space below the plane through `point`; `normal` points out of the material.
std::unique_ptr<Surface> MakePlane(Vec3 point, Vec3 normal);
std::unique_ptr<Surface> MakeSphere(Vec3 centre, double radius);
// Solid cylinder from `base` along `axis` for `length`.
std::unique_ptr<Surface> MakeCylinder(Vec3 base, Vec3 axis, double radius, double length);
// Solid cone with its apex at `apex`, opening along `axis` with the given
// half angle (degrees), cut off `length` from the apex.
std::unique_ptr<Surface> MakeCone(Vec3 apex, Vec3 axis, double half_angle_degrees, double length);

}  // namespace kenvar::sim
