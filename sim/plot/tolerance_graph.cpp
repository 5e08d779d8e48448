/*
 * Renders the report's tolerance graph with cairo, either into a caller's context or into an RGBA
 * byte buffer. DrawToleranceGraph clips to the rectangle, whitens it and hands each characteristic
 * to DrawRow. DrawRow scales its row so the larger tolerance fills a fixed share of the bar area.
 * DrawToleranceGraphRgba draws through an RGB24 image surface and then unpacks its pixels into
 * straight RGBA bytes.
 */
#include "sim/plot/tolerance_graph.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/error.h"
#include "sim/plot/canvas.h"

namespace kenvar::sim::plot {
namespace {

// Fixed label column at the left and value column at the right; the bars use the width between
// them.
constexpr double kLabelWidth = 48;
constexpr double kValueWidth = 72;
constexpr double kBandShare = 0.35;  // of the bar area, for the larger tolerance
// Bars stop at 48% of the area on each side of zero, just short of its edge, leaving room for the
// 8-pixel overflow arrow.
constexpr double kBarLimit = 0.48;

void Fill(cairo_t* cr, Rgb c, double x, double y, double w, double h) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void Label(cairo_t* cr, double x, double y, const std::string& text, double size) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

Rgb ClassColor(const Characteristic& c) {
  if (c.deviation > c.plus_tolerance) return colors::kOver;
  if (c.deviation < -c.minus_tolerance) return colors::kUnder;
  return colors::kWithin;
}

void DrawRow(cairo_t* cr, const Characteristic& c, double top, double row_height, double width) {
  // Never below 10 pixels, so even a narrow picture gets a positive scale.
  const double area = std::max(width - kLabelWidth - kValueWidth, 10.0);
  const double zero = kLabelWidth + area / 2;
  double unit = std::max(c.plus_tolerance, c.minus_tolerance);
  // With no tolerance, the deviation's own size sets the scale, and with neither a fixed 1. The
  // negated test also catches NaN tolerances.
  if (!(unit > 0)) unit = std::fabs(c.deviation) > 0 ? std::fabs(c.deviation) : 1;
  // E.g. area 400 and tolerances +0.1/-0.05 give unit 0.1 and scale 1400, so the band spans 70 px
  // left and 140 px right of zero. A deviation of 0.2 gives 280 px, clamped to the 192 px limit,
  // with an arrow.
  const double scale = kBandShare * area / unit;
  const double bar_top = top + row_height * 0.2, bar_height = row_height * 0.6;
  Fill(cr, {0.86, 0.95, 0.87}, zero - c.minus_tolerance * scale, bar_top,
       (c.minus_tolerance + c.plus_tolerance) * scale, bar_height);
  const double limit = kBarLimit * area;
  const double length = std::clamp(c.deviation * scale, -limit, limit);
  const Rgb color = ClassColor(c);
  Fill(cr, color, std::min(zero, zero + length), top + row_height * 0.32, std::fabs(length),
       row_height * 0.36);
  if (std::fabs(c.deviation * scale) > limit) {
    // The arrow points 8 px further in the bar's direction and fills with the class colour still
    // set from the bar fill.
    const double tip = zero + length + (length > 0 ? 8 : -8);
    cairo_move_to(cr, zero + length, bar_top);
    cairo_line_to(cr, tip, top + row_height / 2);
    cairo_line_to(cr, zero + length, bar_top + bar_height);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
  cairo_set_line_width(cr, 1);
  // The half-pixel offset centres the 1-pixel zero line on a pixel column so it is drawn sharp.
  cairo_move_to(cr, zero + 0.5, top + 2);
  cairo_line_to(cr, zero + 0.5, top + row_height - 2);
  cairo_stroke(cr);
  // Text follows the row height but stays between 8 and 14 points.
  const double text_size = std::clamp(row_height * 0.45, 8.0, 14.0);
  Label(cr, 6, top + row_height / 2 + text_size / 3, c.label, text_size);
  Label(cr, width - kValueWidth + 6, top + row_height / 2 + text_size / 3,
        ShortNumber(c.deviation, 5), text_size);
}

}  // namespace

void DrawToleranceGraph(cairo_t* cr, double width, double height,
                        std::span<const Characteristic> rows) {
  // Save and restore keep this clip and the font and colour settings from leaking into the
  // caller's context.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_clip(cr);
  Fill(cr, {1, 1, 1}, 0, 0, width, height);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  if (!rows.empty()) {
    // Rows are at most 32 px high; with many rows they shrink to share the height equally.
    const double row_height = std::min(height / static_cast<double>(rows.size()), 32.0);
    for (size_t n = 0; n < rows.size(); ++n) {
      DrawRow(cr, rows[n], static_cast<double>(n) * row_height, row_height, width);
    }
  }
  cairo_restore(cr);
}

void DrawToleranceGraphRgba(std::span<std::uint8_t> rgba, int width, int height,
                            std::span<const Characteristic> rows) {
  // The buffer must hold at least width * height * 4 bytes; a larger one is accepted, and its
  // extra bytes are left untouched.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    throw Error(5, "DrawToleranceGraph", "the picture buffer is smaller than its size");
  }
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  DrawToleranceGraph(cr.get(), width, height, rows);
  cairo_surface_flush(surface.get());
  // RGB24 pixels are native-endian 0x00RRGGBB words; the graph is opaque.
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  // Surface rows are stride bytes apart, which may exceed width * 4, so each row starts from its
  // own offset.
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = row[x];
      std::uint8_t* out =
          &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      // The shifts take red, green and blue from the 0x00RRGGBB word; alpha is always 255.
      out[0] = static_cast<std::uint8_t>(pixel >> 16);
      out[1] = static_cast<std::uint8_t>(pixel >> 8);
      out[2] = static_cast<std::uint8_t>(pixel);
      out[3] = 255;
    }
  }
}

}  // namespace kenvar::sim::plot
