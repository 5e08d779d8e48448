#pragma once
// The eight plot views of the plot servers. A view projects model points
// onto the picture: `right` and `up` are the model directions that point
// right and up on the page.
//   1 XY (top), 2 ZX (front), 3 XY from below, 4 ZX from behind,
//   5 YZ (right side), 6 YZ from the left, 7 isometric from +X -Y +Z,
//   8 isometric from -X -Y +Z.

#include <Eigen/Dense>
#include <string>

namespace kenvar::sim::plot {

inline constexpr int kFirstView = 1;
inline constexpr int kLastView = 8;

struct View {
  int number = 1;
  Eigen::Vector3d right;
  Eigen::Vector3d up;
  std::string name;  // "XY", "ZX", "Isometric" ...

  Eigen::Vector2d Project(const Eigen::Vector3d& p) const { return {p.dot(right), p.dot(up)}; }
};

// A view number outside 1..8 is drawn as the isometric view 7.
View ViewOf(int number);

// The view of a host working plane: "XY" 1, "ZX" 2, "YZ" 5, others 7.
int ViewOfPlane(const std::string& plane);

}  // namespace kenvar::sim::plot
