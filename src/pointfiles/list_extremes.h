#pragma once
// Smallest and largest of two values and a list, as the report code uses them
// (an empty list contributes nothing).

#include <span>

namespace kenvar::pointfiles {

double MinOfList(double a, double b, std::span<const double> list = {});
double MaxOfList(double a, double b, std::span<const double> list = {});

}  // namespace kenvar::pointfiles
