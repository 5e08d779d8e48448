/*
 * Paints the four message-box icons with cairo onto 32-pixel pictures: a red disc with a white
 * cross, a yellow triangle with a black exclamation mark, and blue discs bearing a white i or a
 * question mark. MessageIconPicture draws them once and hands out the shared pictures by key. It
 * matches kMessageIconKeys position by position, so the order of the array here must follow the
 * order of those keys.
 */
#include "i18n/message_box_icons.h"

#include <cairo.h>

#include <array>
#include <cmath>

namespace kenvar::i18n {
namespace {

constexpr int kSize = 32;
constexpr double kCentre = kSize / 2.0;

struct Rgb {
  double r, g, b;
};

void Disc(cairo_t* cr, Rgb colour) {
  // A radius one less than half the size keeps the antialiased edge inside the 32-pixel square.
  cairo_arc(cr, kCentre, kCentre, kCentre - 1, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_fill(cr);
}

void Dot(cairo_t* cr, double x, double y) {
  cairo_arc(cr, x, y, 2, 0, 2 * M_PI);
  cairo_fill(cr);
}

void Stroke(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void DrawCritical(cairo_t* cr) {
  Disc(cr, {0.8, 0.1, 0.1});
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, 10, 10);
  cairo_line_to(cr, 22, 22);
  cairo_move_to(cr, 22, 10);
  cairo_line_to(cr, 10, 22);
  Stroke(cr, 3.5);
}

void DrawExclamation(cairo_t* cr) {
  cairo_move_to(cr, kCentre, 2);
  // The triangle's base sits 3 pixels above the bottom edge, leaving room for the rounded stroke
  // and the dot below the bar.
  cairo_line_to(cr, kSize - 2, kSize - 3);
  cairo_line_to(cr, 2, kSize - 3);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.95, 0.8, 0.1);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, kCentre, 11);
  cairo_line_to(cr, kCentre, 20);
  Stroke(cr, 3);
  Dot(cr, kCentre, 25);
}

void DrawInformation(cairo_t* cr) {
  Disc(cr, {0.1, 0.3, 0.8});
  cairo_set_source_rgb(cr, 1, 1, 1);
  Dot(cr, kCentre, 9);
  cairo_move_to(cr, kCentre, 14);
  cairo_line_to(cr, kCentre, 24);
  Stroke(cr, 3.5);
}

void DrawQuestion(cairo_t* cr) {
  Disc(cr, {0.1, 0.3, 0.8});
  cairo_set_source_rgb(cr, 1, 1, 1);
  // The arc starts at the left and sweeps 1.4 half-turns clockwise in cairo's y-down space, over
  // the top and down the right side; the line then runs from where the arc ends down to the stem's
  // end at y 20.
  cairo_arc(cr, kCentre, 12, 5, M_PI, 2.4 * M_PI);
  cairo_line_to(cr, kCentre, 20);
  Stroke(cr, 3);
  Dot(cr, kCentre, 25);
}

std::shared_ptr<ui::Picture> Draw(void (*paint)(cairo_t*)) {
  auto picture = ui::Picture::Create(kSize, kSize);
  // All drawing goes through one context on the picture's own surface, so the painted pixels end
  // up in the returned picture.
  cairo_t* cr = cairo_create(picture->Surface());
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  paint(cr);
  // The context is destroyed and the surface flushed so all drawing has reached the picture before
  // anyone uses it.
  cairo_destroy(cr);
  cairo_surface_flush(picture->Surface());
  return picture;
}

}  // namespace

std::shared_ptr<ui::Picture> MessageIconPicture(std::string_view key) {
  // Drawn on first use only: every message box shares them, read-only.
  static const std::array<std::shared_ptr<ui::Picture>, 4> icons = {
      Draw(DrawCritical), Draw(DrawExclamation), Draw(DrawInformation), Draw(DrawQuestion)};
  for (std::size_t i = 0; i < icons.size(); ++i) {
    if (kMessageIconKeys[i] == key) return icons[i];
  }
  // A key that matches no icon, the empty key included, gives null.
  return nullptr;
}

}  // namespace kenvar::i18n
