/*
 * A plain value type for points and directions in millimetres, with component-wise arithmetic, dot
 * product and length. Unit() maps the zero vector to zero instead of dividing by zero, and
 * equality compares all three components exactly.
 */
#pragma once
// Plain 3-vector of machine coordinates (millimetres).

#include <cmath>

namespace kenvar::cmm {

struct Vec3 {
  double x = 0, y = 0, z = 0;

  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(double f) const { return {x * f, y * f, z * f}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  double Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
  double Length() const { return std::sqrt(Dot(*this)); }
  // The unit vector; the zero vector stays zero.
  Vec3 Unit() const {
    const double length = Length();
    return length > 0 ? *this * (1.0 / length) : Vec3{};
  }
  // Index 0 gives x and 1 gives y; every other value, including out-of-range ones, gives z.
  double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
  double& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

}  // namespace kenvar::cmm
