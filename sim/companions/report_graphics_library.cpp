#include "sim/companions/report_graphics_library.h"

#include <array>
#include <vector>

#include "sim/plot/tolerance_graph.h"
#include "ui/controls/picture_box.h"

namespace kenvar::sim::companions {
namespace {

// Row mnemonics of the result array by row.
constexpr std::array<const char*, host::kResultRows> kRowNames = {
    "R",  "A",  "X",  "Y",  "Z",  "DI", "RD", "AN", "DS",
    "TP", "PE", "PA", "RO", "FM", "I",  "J",  "K",  "MR"};

// The rows that carry a tolerance: the characteristics of the feature.
std::vector<plot::Characteristic> Characteristics(const Registers& r) {
  std::vector<plot::Characteristic> rows;
  for (int row = 0; row < host::kResultRows; ++row) {
    const auto& s = r.s[row];
    if (s[2] == 0 && s[3] == 0) continue;
    rows.push_back({kRowNames[row], s[4], s[2], std::abs(s[3])});
  }
  return rows;
}

}  // namespace

// The data address names the feature whose registers the host holds now;
// the simulated host holds one feature at a time.
int ReportGraphicsLibrary::RendolDrawGraphic(ui::PictureBox& picture, int x, int y,
                                             long /*data_address*/) {
  const auto core = core_.lock();
  cairo_surface_t* surface = picture.Surface();
  if (!core || !surface) return -1;
  const double left = x / 15.0, top = y / 15.0;
  const double width = cairo_image_surface_get_width(surface) - left;
  const double height = cairo_image_surface_get_height(surface) - top;
  if (width <= 0 || height <= 0) return -1;
  const auto rows = Characteristics(core->registers);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, left, top);
  plot::DrawToleranceGraph(cr, width, height, rows);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(surface);
  picture.Refresh();
  return 0;
}

}  // namespace kenvar::sim::companions
