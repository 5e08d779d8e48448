/*
 * Folds a list into the smaller or larger of a and b with std::min and std::max; an empty list
 * leaves that pair's result unchanged.
 */
#include "pointfiles/list_extremes.h"

#include <algorithm>

namespace kenvar::pointfiles {

double MinOfList(double a, double b, std::span<const double> list) {
  double result = std::min(a, b);
  for (double value : list) result = std::min(result, value);
  return result;
}

double MaxOfList(double a, double b, std::span<const double> list) {
  double result = std::max(a, b);
  for (double value : list) result = std::max(result, value);
  return result;
}

}  // namespace kenvar::pointfiles
