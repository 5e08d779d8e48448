/*
 * Draws an individuals chart with cairo on a fixed 900 by 500 page and returns it as PNG or PDF
 * bytes. Range picks the value span from the data and every limit line, and Frame maps run numbers
 * and values onto the page inside the margins. Painter wraps the cairo calls that Draw issues in
 * order: background, title, grid and axes, the limit and mean lines, the joining line, then the
 * dots on top. RenderTrendChart collects cairo's output in a string through Append, and
 * WriteTrendChart picks the format from the path and replaces the file whole.
 */
#include "ui/trend_chart.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/locked_file_update.h"
#include "platform/number_format.h"
#include "platform/text_util.h"

namespace kenvar::ui {
namespace {

constexpr double kWidth = 900, kHeight = 500;
// The plot area is 900 − 90 − 170 = 640 wide and 500 − 50 − 50 = 400 high. The wide right margin
// holds the labels of the lines drawn across.
constexpr double kLeft = 90, kRight = 170, kTop = 50, kBottom = 50;

struct Rgb {
  double r, g, b;
};
constexpr Rgb kInk{0, 0, 0}, kGrid{0.88, 0.88, 0.88}, kValue{0.1, 0.25, 0.75}, kOut{0.85, 0.1, 0.1},
    kMean{0.0, 0.55, 0.15}, kControl{0.9, 0.5, 0.0}, kTolerance{0.75, 0.0, 0.0};

std::string Label(double value) {
  return platform::FormatTrimmed(value, "0.000000");
}

// Model (run number from 0, value) to the page.
class Frame {
 public:
  Frame(std::size_t runs, double low, double high) : runs_(runs), low_(low), high_(high) {}
  double X(std::size_t run) const {
    const double width = kWidth - kLeft - kRight;
    // A single run, or none, sits in the middle. Otherwise runs spread from the left edge to the
    // right one; for example, 5 runs put run 2 at 90 + 640 × 2 / 4 = 410.
    return runs_ < 2 ? kLeft + width / 2
                     : kLeft + width * static_cast<double>(run) / static_cast<double>(runs_ - 1);
  }
  double Y(double value) const {
    // Page y grows downward, so the high end of the range maps to kTop and the low end to kHeight
    // − kBottom. Range never returns an empty span, so this never divides by zero.
    return kTop + (kHeight - kTop - kBottom) * (high_ - value) / (high_ - low_);
  }

 private:
  std::size_t runs_;
  double low_, high_;
};

class Painter {
 public:
  explicit Painter(cairo_t* cr) : cr_(cr) {
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  }

  void Color(Rgb c) const { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }

  void Line(double x0, double y0, double x1, double y1, Rgb c, double width,
            bool dashed = false) const {
    const double dash[] = {6, 4};
    // A dash count of 0 turns dashing off. The reset after the stroke leaves later lines solid.
    cairo_set_dash(cr_, dash, dashed ? 2 : 0, 0);
    Color(c);
    cairo_set_line_width(cr_, width);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
    cairo_set_dash(cr_, dash, 0, 0);
  }

  void Dot(double x, double y, Rgb c) const {
    Color(c);
    // 6.2832 is about 2π, so this fills a full disc of radius 3.5.
    cairo_arc(cr_, x, y, 3.5, 0, 6.2832);
    cairo_fill(cr_);
  }

  // `align` 0 left, 0.5 centre, 1 right of x; y is the middle of the text.
  void Text(double x, double y, const std::string& text, double size, Rgb c,
            double align = 0) const {
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    Color(c);
    // Moving left by align times the advance aligns the text. Adding 0.35 of the size lowers the
    // baseline so that y falls near the middle of the letters.
    cairo_move_to(cr_, x - align * extents.x_advance, y + size * 0.35);
    cairo_show_text(cr_, text.c_str());
  }

 private:
  cairo_t* cr_;
};

// The value range shown: every value and line, with a margin.
std::pair<double, double> Range(const TrendChart& chart) {
  std::vector<double> all = chart.values;
  // The tolerance limits, the mean and any control limits are included, so every line drawn across
  // stays inside the plot.
  all.insert(all.end(), {chart.lower, chart.upper, chart.mean});
  for (const auto& limit : {chart.lower_control_limit, chart.upper_control_limit}) {
    if (limit) all.push_back(*limit);
  }
  const auto [low, high] = std::minmax_element(all.begin(), all.end());
  // The margin is 8% of the span on each side; for example, values from 10 to 20 give 9.2 to 20.8.
  // The 1e-9 floor keeps low and high apart when all values are equal.
  const double margin = std::max((*high - *low) * 0.08, 1e-9);
  return {*low - margin, *high + margin};
}

void DrawAcross(const Painter& p, const Frame& f, double value, const std::string& name, Rgb c,
                bool dashed) {
  const double y = f.Y(value);
  p.Line(kLeft, y, kWidth - kRight + 10, y, c, 1.5, dashed);
  p.Text(kWidth - kRight + 16, y, name + " " + Label(value), 11, c);
}

// A round step for about five grid lines over `span`: 1, 2 or 5 times a power of ten.
double GridStep(double span) {
  // For example, a span of 11.6 gives rough 2.32 and power 1; 1 and 2 fall short, so the step is
  // 5. A rough step above 5 × power takes 10 × power, so rough 7 gives 10.
  const double rough = span / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= rough) return factor * power;
  }
  return 10 * power;
}

void DrawAxes(const Painter& p, const Frame& f, std::size_t runs, double low, double high) {
  const double step = GridStep(high - low);
  // The grid starts at the first multiple of the step at or above low. With 9.2 to 20.8 and step
  // 5, the lines are at 10, 15 and 20.
  for (double value = std::ceil(low / step) * step; value <= high; value += step) {
    const double shown = std::abs(value) < step / 2 ? 0 : value;  // no -0 from the sums
    p.Line(kLeft, f.Y(shown), kWidth - kRight, f.Y(shown), kGrid, 1);
    p.Text(kLeft - 8, f.Y(shown), Label(shown), 10, kInk, 1);
  }
  // This labels about ten runs at most. For example, 25 runs give every = 3, labelling runs 1, 4,
  // 7 and so on, since run numbers are shown from 1.
  const std::size_t every = std::max<std::size_t>(1, (runs + 9) / 10);
  for (std::size_t run = 0; run < runs; run += every) {
    p.Text(f.X(run), kHeight - kBottom + 16, std::to_string(run + 1), 10, kInk, 0.5);
  }
  p.Text(kLeft + (kWidth - kLeft - kRight) / 2, kHeight - 12, "run", 11, kInk, 0.5);
  p.Line(kLeft, kTop, kLeft, kHeight - kBottom, kInk, 1);
  p.Line(kLeft, kHeight - kBottom, kWidth - kRight, kHeight - kBottom, kInk, 1);
}

void Draw(cairo_t* cr, const TrendChart& chart) {
  const Painter p(cr);
  p.Color({1, 1, 1});
  cairo_paint(cr);
  const auto [low, high] = Range(chart);
  const Frame f(chart.values.size(), low, high);
  p.Text(kLeft, kTop / 2,
         chart.title + ": individuals chart of " + std::to_string(chart.values.size()) + " runs",
         15, kInk);
  DrawAxes(p, f, chart.values.size(), low, high);
  DrawAcross(p, f, chart.upper, "USL", kTolerance, false);
  DrawAcross(p, f, chart.lower, "LSL", kTolerance, false);
  if (chart.upper_control_limit) {
    DrawAcross(p, f, *chart.upper_control_limit, "UCL", kControl, true);
  }
  if (chart.lower_control_limit) {
    DrawAcross(p, f, *chart.lower_control_limit, "LCL", kControl, true);
  }
  DrawAcross(p, f, chart.mean, "mean", kMean, false);
  // Joining lines are drawn before the dots, so each dot covers the line ends.
  for (std::size_t i = 1; i < chart.values.size(); ++i) {
    p.Line(f.X(i - 1), f.Y(chart.values[i - 1]), f.X(i), f.Y(chart.values[i]), kValue, 1.5);
  }
  for (std::size_t i = 0; i < chart.values.size(); ++i) {
    // pass must hold at least as many flags as there are values. A false flag draws the dot in
    // kOut.
    p.Dot(f.X(i), f.Y(chart.values[i]), chart.pass[i] ? kValue : kOut);
  }
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  // This is cairo's write callback. Each chunk is appended to the string passed as closure, and
  // success is always reported.
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<std::string> RenderTrendChart(const TrendChart& chart, ChartFormat format) {
  const bool pdf = format == ChartFormat::kPdf;
  std::string bytes;
  using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
  const Surface surface(
      pdf ? cairo_pdf_surface_create_for_stream(Append, &bytes, kWidth, kHeight)
          : cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kWidth),
                                       static_cast<int>(kHeight)),
      &cairo_surface_destroy);
  cairo_t* cr = cairo_create(surface.get());
  Draw(cr, chart);
  // The context's status is read before the context is destroyed.
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  if (pdf) {
    // Finishing the PDF surface writes the rest of the document into bytes, so it must come before
    // bytes is returned.
    cairo_surface_finish(surface.get());
  } else if (cairo_surface_write_to_png_stream(surface.get(), Append, &bytes) !=
             CAIRO_STATUS_SUCCESS) {
    return std::nullopt;
  }
  // A failed drawing or a failed surface gives nothing, even when some bytes were already written.
  if (!drawn || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return bytes;
}

std::string WriteTrendChart(const std::string& path, const TrendChart& chart) {
  // The extension is matched case-insensitively, and any path not ending in .pdf gets a PNG.
  const bool pdf = platform::ToLowerAscii(path).ends_with(".pdf");
  const auto bytes = RenderTrendChart(chart, pdf ? ChartFormat::kPdf : ChartFormat::kPng);
  if (!bytes) return "the chart could not be drawn";
  // The replace's result is returned as is: empty on success, otherwise the reason it failed.
  return platform::ReplaceFileAtomically(path, *bytes);
}

}  // namespace kenvar::ui
