/*
 * Draws the wizards' left-column picture with cairo onto a new picture surface. It paints a sky
 * gradient, then the granite legs and table, the aluminium columns and beam, the carriage and ram
 * with its stylus, a cylindrical part, and a red ruby tip. Every size comes from unit, a tenth of
 * the width, except the table top at 78% of the height, so the drawing scales with the column.
 * Later shapes paint over earlier ones, so the order of the calls decides what stands in front.
 */
#include "wizard/machine_picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "ui/picture.h"

namespace kenvar::wizard {
namespace {

struct Rgb {
  double red;
  double green;
  double blue;
};

// The colour components run from 0 to 1, the range cairo_set_source_rgb takes.
constexpr Rgb kSkyTop{0.80, 0.86, 0.93};
constexpr Rgb kSkyBottom{0.97, 0.98, 1.00};
constexpr Rgb kGranite{0.33, 0.35, 0.38};
constexpr Rgb kGraniteTop{0.47, 0.49, 0.52};
constexpr Rgb kAluminium{0.78, 0.80, 0.83};
constexpr Rgb kAluminiumEdge{0.45, 0.47, 0.50};
constexpr Rgb kPart{0.36, 0.52, 0.72};
constexpr Rgb kPartTop{0.55, 0.69, 0.86};
constexpr Rgb kRuby{0.85, 0.10, 0.12};

void SetColour(cairo_t* cr, const Rgb& colour) {
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

// A filled box with a darker outline.
void Block(cairo_t* cr, double x, double y, double width, double height, const Rgb& fill,
           const Rgb& edge) {
  cairo_rectangle(cr, x, y, width, height);
  SetColour(cr, fill);
  // fill_preserve keeps the rectangle path, so the 1-pixel stroke outlines the same box that was
  // filled.
  cairo_fill_preserve(cr);
  SetColour(cr, edge);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void Background(cairo_t* cr, double width, double height) {
  // The gradient runs down from y 0 to y height; the pattern is released once the fill has used
  // it.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgb(sky, 0, kSkyTop.red, kSkyTop.green, kSkyTop.blue);
  cairo_pattern_add_color_stop_rgb(sky, 1, kSkyBottom.red, kSkyBottom.green, kSkyBottom.blue);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
}

// A cylinder standing on the table, seen a little from above.
void Part(cairo_t* cr, double centre_x, double base_y, double radius, double height) {
  // A squash of 0.3 flattens each circle into an ellipse three tenths as tall, which gives the
  // view from a little above.
  const double squash = 0.3;
  cairo_save(cr);
  cairo_translate(cr, centre_x, base_y);
  cairo_scale(cr, 1.0, squash);
  // With y growing downward, the arc from 0 to π is the front half of the base ellipse. Restoring
  // before line_to keeps the path but draws the straight sides unscaled.
  cairo_arc(cr, 0, 0, radius, 0, M_PI);
  cairo_restore(cr);
  cairo_line_to(cr, centre_x - radius, base_y - height);
  cairo_line_to(cr, centre_x + radius, base_y - height);
  cairo_close_path(cr);
  SetColour(cr, kPart);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, centre_x, base_y - height);
  cairo_scale(cr, 1.0, squash);
  // The full top ellipse, painted last in the lighter colour, covers the body's straight top edge.
  cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColour(cr, kPartTop);
  cairo_fill(cr);
}

}  // namespace

std::shared_ptr<ui::Picture> DrawMachinePicture(int width_px, int height_px) {
  // Sizes below 1 are raised to 1 for the surface only; w and h below keep the values that were
  // asked for.
  auto picture = ui::Picture::Create(std::max(width_px, 1), std::max(height_px, 1));
  cairo_t* cr = cairo_create(picture->Surface());
  const double w = width_px;
  const double h = height_px;
  Background(cr, w, h);
  // The machine stands in the lower half of the column, as wide as it.
  const double unit = w / 10.0;
  // For example, width 200 and height 400 give unit 20, table top 312, table height 32 and beam
  // top 312 - 180 = 132.
  const double table_top = h * 0.78;
  const double table_height = unit * 1.6;
  const double beam_top = table_top - unit * 9.0;
  // The legs hang from the table's underside to the bottom edge; in that example they are 400 -
  // 312 - 32 = 56 tall.
  Block(cr, unit * 0.3, table_top + table_height, unit * 1.2, h - table_top - table_height,
        kGranite, kGranite);
  Block(cr, w - unit * 1.5, table_top + table_height, unit * 1.2, h - table_top - table_height,
        kGranite, kGranite);
  Block(cr, 0, table_top, w, table_height, kGranite, kGranite);
  // A lighter strip 0.35 units deep marks the table's top face.
  Block(cr, 0, table_top, w, unit * 0.35, kGraniteTop, kGranite);
  Block(cr, unit * 0.6, beam_top, unit * 1.1, table_top - beam_top, kAluminium, kAluminiumEdge);
  Block(cr, w - unit * 1.7, beam_top, unit * 1.1, table_top - beam_top, kAluminium, kAluminiumEdge);
  // The beam starts 1.2 units above beam_top and is 1.4 units tall, so it overlaps the columns by
  // 0.2 units. It spans the width less 0.2 units on each side.
  Block(cr, unit * 0.2, beam_top - unit * 1.2, w - unit * 0.4, unit * 1.4, kAluminium,
        kAluminiumEdge);
  // The carriage on the beam and the Z ram down to the part.
  const double ram_x = w * 0.55;
  const double part_height = unit * 2.4;
  const double part_top = table_top - part_height;
  // The stylus tip stops 0.45 units above the part's top; in the example that is 264 - 9 = 255.
  const double stylus_end = part_top - unit * 0.45;
  Block(cr, ram_x - unit * 1.1, beam_top - unit * 1.6, unit * 2.2, unit * 2.4, kAluminium,
        kAluminiumEdge);
  // The ram runs from 0.8 units below beam_top to 1.6 units above the stylus end. The darker probe
  // head fills the next 0.8 units, and the stylus line fills the last 0.8 units.
  Block(cr, ram_x - unit * 0.45, beam_top + unit * 0.8, unit * 0.9,
        stylus_end - unit * 1.6 - beam_top - unit * 0.8, kAluminium, kAluminiumEdge);
  Block(cr, ram_x - unit * 0.3, stylus_end - unit * 1.6, unit * 0.6, unit * 0.8, kAluminiumEdge,
        kAluminiumEdge);
  // The stylus line is never thinner than 1 pixel.
  cairo_set_line_width(cr, std::max(1.0, unit * 0.15));
  SetColour(cr, kAluminiumEdge);
  cairo_move_to(cr, ram_x, stylus_end - unit * 0.8);
  cairo_line_to(cr, ram_x, stylus_end);
  cairo_stroke(cr);
  // The part's base sits 0.2 units below the table top, on the lighter strip. The ruby is painted
  // after the part so that the tip stays in front of it.
  Part(cr, w * 0.5, table_top + unit * 0.2, unit * 2.4, part_height);
  cairo_arc(cr, ram_x, stylus_end, std::max(1.5, unit * 0.3), 0, 2 * M_PI);
  SetColour(cr, kRuby);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(picture->Surface());
  return picture;
}

}  // namespace kenvar::wizard
