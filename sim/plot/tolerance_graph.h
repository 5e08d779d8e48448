#pragma once
// The tolerance graph of the inspection report: one row per reported
// characteristic with its tolerance band (minus to plus) and a bar from zero
// to its deviation, green within the band, red above and blue below it.
// Each row is scaled to its own band, so small and large tolerances read
// alike; a bar beyond the drawing ends in an arrow.

#include <cairo.h>

#include <cstdint>
#include <span>
#include <string>

namespace kenvar::sim::plot {

struct Characteristic {
  std::string label;  // the row mnemonic, "X", "DI", "FM" ...
  double deviation = 0;
  double plus_tolerance = 0;
  double minus_tolerance = 0;  // a size: the band reaches down to -minus
};

// Draws into the rectangle (0, 0, width, height) of `cr`, over a white fill.
void DrawToleranceGraph(cairo_t* cr, double width, double height,
                        std::span<const Characteristic> rows);

// Straight (not premultiplied) RGBA bytes, `width` * `height` * 4 of them.
void DrawToleranceGraphRgba(std::span<std::uint8_t> rgba, int width, int height,
                            std::span<const Characteristic> rows);

}  // namespace kenvar::sim::plot
