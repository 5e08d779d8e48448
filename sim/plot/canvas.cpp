/*
 * Draws plots on a cairo image surface and saves them as PNG. The constructor paints the page
 * white and sets the font and round line ends. FitToBox sets the model centre and scale that
 * ToPage applies, so it has to run before model points are mapped. The page has a title band
 * above, the plot area, and a legend band below that Legend and AxisTriad place things against.
 * SavePng streams cairo's PNG output into an AtomicFile and carries any exception across cairo's C
 * callback.
 */
#include "sim/plot/canvas.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "sim/output/atomic_file.h"
#include "sim/output/number_text.h"
#include "sim/plot/view.h"

namespace kenvar::sim::plot {
namespace {

constexpr double kMarginSide = 40;
constexpr double kMarginTop = 44;
constexpr double kLegendRows = 4;
constexpr double kLegendRowHeight = 16;
constexpr const char* kFont = "DejaVu Sans";

void SetColor(cairo_t* cr, Rgb c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

double MarginBottom() {
  // 16 px of padding plus four legend rows of 16 px: 80 px.
  return 16 + kLegendRows * kLegendRowHeight;
}

struct PngSink {
  output::AtomicFile* file;
  // Holds an exception thrown in the callback, so SavePng can rethrow it after cairo returns.
  std::exception_ptr error;
};

// Called by cairo (C code): nothing may be thrown through it.
cairo_status_t AppendToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<PngSink*>(closure);
  try {
    sink->file->Append({reinterpret_cast<const char*>(data), length});
    sink->file->FlushIfFull();
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    // The write-error status makes cairo_surface_write_to_png_stream fail; the stored exception is
    // rethrown by SavePng.
    sink->error = std::current_exception();
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

}  // namespace

Canvas::Canvas(PictureSize size) : size_(size) {
  // Each side is held to 120..8000 pixels, and the clamped size is the one Size() reports.
  size_.width = std::clamp(size_.width, 120, 8000);
  size_.height = std::clamp(size_.height, 120, 8000);
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size_.width, size_.height);
  cr_ = cairo_create(surface_);
  cairo_set_source_rgb(cr_, 1, 1, 1);
  cairo_paint(cr_);
  cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas() {
  // The context is destroyed before the surface it draws on.
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::FitToBox(const Eigen::AlignedBox2d& box) {
  // On the default 800 x 560 page the plot area is 720 x 436 pixels: side margins of 40, a top
  // margin of 44 and a bottom margin of 80.
  const double area_width = size_.width - 2 * kMarginSide;
  const double area_height = size_.height - kMarginTop - MarginBottom();
  Eigen::Vector2d extent = box.isEmpty() ? Eigen::Vector2d(1, 1) : box.sizes();
  // A single point or a straight row still gets a sensible scale.
  const double largest = std::max({extent.x(), extent.y(), 1e-9});
  // Each side is raised to at least 5% of the larger one. A row of points 100 long and 0 high is
  // treated as 100 x 5, which gives a scale of min(720/100, 436/5) = 7.2 px per unit.
  extent = extent.cwiseMax(Eigen::Vector2d::Constant(largest * 0.05));
  scale_ = std::min(area_width / extent.x(), area_height / extent.y());
  // An empty box fits a 1 x 1 square around the origin.
  model_centre_ = box.isEmpty() ? Eigen::Vector2d::Zero() : Eigen::Vector2d(box.center());
}

Eigen::Vector2d Canvas::ToPage(const Eigen::Vector2d& model) const {
  const double centre_x = size_.width / 2.0;
  const double centre_y = kMarginTop + (size_.height - kMarginTop - MarginBottom()) / 2;
  const Eigen::Vector2d d = (model - model_centre_) * scale_;
  // Page y grows downwards, so the model y offset is subtracted to draw model "up" upwards. On the
  // default page the model centre lands at (400, 262).
  return {centre_x + d.x(), centre_y - d.y()};
}

void Canvas::Line(const Eigen::Vector2d& a, const Eigen::Vector2d& b, Rgb color,
                  double width) const {
  SetColor(cr_, color);
  cairo_set_line_width(cr_, width);
  cairo_move_to(cr_, a.x(), a.y());
  cairo_line_to(cr_, b.x(), b.y());
  cairo_stroke(cr_);
}

void Canvas::Polyline(const std::vector<Eigen::Vector2d>& points, Rgb color, double width,
                      bool closed) const {
  // Fewer than two points draw nothing.
  if (points.size() < 2) return;
  SetColor(cr_, color);
  cairo_set_line_width(cr_, width);
  cairo_move_to(cr_, points[0].x(), points[0].y());
  for (size_t n = 1; n < points.size(); ++n) cairo_line_to(cr_, points[n].x(), points[n].y());
  if (closed) cairo_close_path(cr_);
  cairo_stroke(cr_);
}

void Canvas::Dot(const Eigen::Vector2d& at, double radius, Rgb color) const {
  SetColor(cr_, color);
  // A new sub-path keeps the arc from being joined by a line to the current point.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, at.x(), at.y(), radius, 0, 2 * M_PI);
  cairo_fill(cr_);
}

void Canvas::Ring(const Eigen::Vector2d& at, double radius, Rgb color) const {
  SetColor(cr_, color);
  cairo_set_line_width(cr_, 1);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, at.x(), at.y(), radius, 0, 2 * M_PI);
  cairo_stroke(cr_);
}

void Canvas::Text(double x, double y, std::string_view text, double size, Rgb color,
                  Align align) const {
  // cairo needs NUL-terminated text, which a string_view need not be, so the text is copied.
  const std::string owned(text);
  cairo_set_font_size(cr_, size);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr_, owned.c_str(), &extents);
  // Alignment uses the advance width measured at this font size; with Right, x becomes the end of
  // the text.
  if (align == Align::Centre) x -= extents.x_advance / 2;
  if (align == Align::Right) x -= extents.x_advance;
  SetColor(cr_, color);
  cairo_move_to(cr_, x, y);
  cairo_show_text(cr_, owned.c_str());
}

void Canvas::Title(std::string_view text) const {
  // The title's baseline is at y 28, and the rule under it is at y 38, 6 px above the plot area.
  Text(size_.width / 2.0, 28, text, 17, colors::kBlack, Align::Centre);
  Line({kMarginSide, kMarginTop - 6}, {size_.width - kMarginSide, kMarginTop - 6},
       colors::kLightGrey, 1);
}

void Canvas::Legend(int row, std::string_view text, const Rgb* swatch) const {
  // Row 0 sits 64 px above the bottom edge. On a 560 px page rows 0 to 3 fall at y 496, 512, 528
  // and 544.
  const double y = size_.height - MarginBottom() + 16 + row * kLegendRowHeight;
  double x = kMarginSide;
  if (swatch != nullptr) {
    // The sample line is 18 px long and raised 4 px to sit at mid-height of the 12 px text; the
    // text then starts 24 px further right.
    Line({x, y - 4}, {x + 18, y - 4}, *swatch, 3);
    x += 24;
  }
  Text(x, y, text, 12, colors::kBlack);
}

void Canvas::AxisTriad(const View& view) const {
  // The triad sits in the bottom right corner of the plot area, just above the legend band.
  const Eigen::Vector2d origin(size_.width - kMarginSide - 30, size_.height - MarginBottom() - 10);
  const char* names[] = {"X", "Y", "Z"};
  for (int axis = 0; axis < 3; ++axis) {
    const Eigen::Vector3d unit = Eigen::Vector3d::Unit(axis);
    const Eigen::Vector2d d = view.Project(unit);
    // A projected length under 0.05 means the axis lies almost along the line of sight.
    if (d.norm() < 0.05) {
      // The axis points at the viewer (or away): a ring stands for it.
      Ring(origin, 4, colors::kGrey);
      Text(origin.x() + 6, origin.y() + 14, names[axis], 11, colors::kGrey);
      continue;
    }
    // Each arrow is 26 px per unit of projected length, with y negated for the page.
    const Eigen::Vector2d tip = origin + 26 * Eigen::Vector2d(d.x(), -d.y());
    Line(origin, tip, colors::kGrey, 1.5);
    // The label is placed beyond the tip by three times the projected vector, and 4 px lower so it
    // centres on its baseline.
    Text(tip.x() + 3 * d.x(), tip.y() - 3 * d.y() + 4, names[axis], 11, colors::kGrey,
         Align::Centre);
  }
}

void Canvas::SavePng(const std::filesystem::path& path) const {
  // Pending drawing is flushed to the surface before its pixels are encoded.
  cairo_surface_flush(surface_);
  output::AtomicFile file(path, "Plot");
  PngSink sink{&file, nullptr};
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface_, AppendToFile, &sink);
  // An exception from the file is rethrown first, so it is reported instead of cairo's general
  // write error.
  if (sink.error) std::rethrow_exception(sink.error);
  // Other cairo failures are passed to the file's Fail with cairo's status text.
  if (status != CAIRO_STATUS_SUCCESS) file.Fail(cairo_status_to_string(status));
  // Commit is reached only after the whole stream has been written without error.
  file.Commit();
}

std::string ShortNumber(double value, int digits) {
  std::string text;
  output::AppendCompact(text, value, digits);
  return text;
}

}  // namespace kenvar::sim::plot
