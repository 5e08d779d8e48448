#pragma once
// The error magnification of the deviation plots.

namespace kenvar::sim::plot {

// A round magnification (1, 2 or 5 times a power of ten) that draws the
// largest deviation about `share` of `extent` long; 1 when nothing deviates.
double ChooseMagnification(double largest_deviation, double extent, double share);

}  // namespace kenvar::sim::plot
