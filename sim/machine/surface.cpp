/*
 * Four private solids behind Surface, each built by its Make function. Each answers a signed
 * distance, positive outside the material, and a Describe text of its numbers joined by commas.
 * The cylinder and cone share AboutAxis, which splits a point into distance along the axis and
 * distance from it. They also share CappedDistance, which closes their infinite sides with end
 * faces at axial 0 and `length`.
 */
#include "sim/machine/surface.h"

#include <algorithm>
#include <numbers>

#include "platform/number_text.h"

namespace kenvar::sim {
namespace {

using platform::RealText;

std::string Text(const Vec3& v) {
  return RealText(v.x) + "," + RealText(v.y) + "," + RealText(v.z);
}

class Plane final : public Surface {
 public:
  // The normal is normalised, so the dot product is a true distance in millimetres.
  Plane(Vec3 point, Vec3 normal) : point_(point), normal_(normal.Unit()) {}
  double Distance(const Vec3& p) const override { return (p - point_).Dot(normal_); }
  std::string Describe() const override { return "plane " + Text(point_) + "," + Text(normal_); }

 private:
  Vec3 point_, normal_;
};

class Sphere final : public Surface {
 public:
  Sphere(Vec3 centre, double radius) : centre_(centre), radius_(radius) {}
  double Distance(const Vec3& p) const override { return (p - centre_).Length() - radius_; }
  std::string Describe() const override {
    return "sphere " + Text(centre_) + "," + RealText(radius_);
  }

 private:
  Vec3 centre_;
  double radius_;
};

// Axial and radial coordinates of p about a line.
struct AxisCoordinates {
  double axial;
  double radial;
};

// The axis must be a unit vector for `axial` to be a length. The cylinder and cone constructors
// normalise theirs.
AxisCoordinates AboutAxis(const Vec3& p, const Vec3& origin, const Vec3& axis) {
  const Vec3 d = p - origin;
  const double axial = d.Dot(axis);
  return {axial, (d - axis * axial).Length()};
}

// Exact distance to a finite solid of revolution whose side is at `side`
// (signed, positive outside) and whose ends are the slab 0..length.
double CappedDistance(double side, double axial, double length) {
  const double cap = std::max(-axial, axial - length);
  if (side > 0 && cap > 0) return std::hypot(side, cap);
  return std::max(side, cap);
}

class Cylinder final : public Surface {
 public:
  Cylinder(Vec3 base, Vec3 axis, double radius, double length)
      : base_(base), axis_(axis.Unit()), radius_(radius), length_(length) {}
  double Distance(const Vec3& p) const override {
    const auto c = AboutAxis(p, base_, axis_);
    return CappedDistance(c.radial - radius_, c.axial, length_);
  }
  std::string Describe() const override {
    return "cylinder " + Text(base_) + "," + Text(axis_) + "," + RealText(radius_) + "," +
           RealText(length_);
  }

 private:
  Vec3 base_, axis_;
  double radius_, length_;
};

class Cone final : public Surface {
 public:
  Cone(Vec3 apex, Vec3 axis, double half_angle_degrees, double length)
      : apex_(apex),
        axis_(axis.Unit()),
        angle_(half_angle_degrees * std::numbers::pi / 180.0),
        degrees_(half_angle_degrees),
        length_(length) {}
  double Distance(const Vec3& p) const override {
    const auto c = AboutAxis(p, apex_, axis_);
    // Distance to the cone's side line in the (axial, radial) half plane;
    // behind the apex the apex itself is nearest.
    const double along = c.axial * std::cos(angle_) + c.radial * std::sin(angle_);
    const double side = along < 0 ? std::hypot(c.axial, c.radial)
                                  : c.radial * std::cos(angle_) - c.axial * std::sin(angle_);
    return CappedDistance(side, c.axial, length_);
  }
  std::string Describe() const override {
    return "cone " + Text(apex_) + "," + Text(axis_) + "," + RealText(degrees_) + "," +
           RealText(length_);
  }

 private:
  Vec3 apex_, axis_;
  double angle_, degrees_, length_;
};

}  // namespace

std::unique_ptr<Surface> MakePlane(Vec3 point, Vec3 normal) {
  return std::make_unique<Plane>(point, normal);
}
std::unique_ptr<Surface> MakeSphere(Vec3 centre, double radius) {
  return std::make_unique<Sphere>(centre, radius);
}
std::unique_ptr<Surface> MakeCylinder(Vec3 base, Vec3 axis, double radius, double length) {
  return std::make_unique<Cylinder>(base, axis, radius, length);
}
std::unique_ptr<Surface> MakeCone(Vec3 apex, Vec3 axis, double half_angle_degrees, double length) {
  return std::make_unique<Cone>(apex, axis, half_angle_degrees, length);
}

}  // namespace kenvar::sim
