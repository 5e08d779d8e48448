/*
 * Builds the projection of each plot view number and maps host working-plane names to view
 * numbers.
 */
#include "sim/plot/view.h"

#include <cctype>

namespace kenvar::sim::plot {
namespace {

View Isometric(int number, const Eigen::Vector3d& toward_viewer, const char* name) {
  const Eigen::Vector3d w = toward_viewer.normalized();
  // Right is Z cross the view direction, so it stays horizontal and up leans toward +Z. For (1,
  // -1, 1), right comes out (1, 1, 0) / √2.
  const Eigen::Vector3d right = Eigen::Vector3d::UnitZ().cross(w).normalized();
  return {number, right, w.cross(right), name};
}

}  // namespace

View ViewOf(int number) {
  const Eigen::Vector3d x = Eigen::Vector3d::UnitX();
  const Eigen::Vector3d y = Eigen::Vector3d::UnitY();
  const Eigen::Vector3d z = Eigen::Vector3d::UnitZ();
  switch (number) {
    case 1:
      return {1, x, y, "XY"};
    case 2:
      return {2, x, z, "ZX"};
    case 3:
      return {3, x, -y, "XY from below"};
    case 4:
      return {4, -x, z, "ZX from behind"};
    case 5:
      return {5, y, z, "YZ"};
    case 6:
      return {6, -y, z, "YZ from the left"};
    case 8:
      return Isometric(8, {-1, -1, 1}, "Isometric from -X");
    default:
      // Any number other than 1 to 6 and 8 lands here, so the returned view reports 7.
      return Isometric(7, {1, -1, 1}, "Isometric");
  }
}

int ViewOfPlane(const std::string& plane) {
  // Compared without regard to case, so "xy" is view 1; any other name, the empty one included,
  // gives 7.
  std::string upper;
  for (char c : plane)
    upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  if (upper == "XY") return 1;
  if (upper == "ZX") return 2;
  if (upper == "YZ") return 5;
  return 7;
}

}  // namespace kenvar::sim::plot
