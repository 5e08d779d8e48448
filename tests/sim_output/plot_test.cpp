/*
 * Tests the target, scan and fit plot writers, the tolerance graph, the view projections and the
 * magnification choice. PNG files are decoded with cairo and the test counts non-white, red, green
 * and blue pixels, which shows that something of each colour was drawn without comparing exact
 * images. Rectangle builds a shared target plot request whose deviations each test chooses.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/error.h"
#include "sim/fit/best_fit.h"
#include "sim/plot/fit_plot.h"
#include "sim/plot/magnification.h"
#include "sim/plot/scan_plots.h"
#include "sim/plot/tolerance_graph.h"
#include "sim/plot/view.h"
#include "test_support.h"

namespace kenvar::sim::plot {
namespace {

using output::ScanPoint;
using output::ScanPoints;
using test::ScratchFolder;
constexpr double kPi = std::numbers::pi;

// The decoded picture, with counts of the pixels near a few colours.
struct Picture {
  int width = 0, height = 0;
  // Pixel counts for each colour class, from the thresholds in Decode.
  long non_white = 0, red = 0, green = 0, blue = 0;
};

Picture Decode(const std::filesystem::path& path) {
  // Keep the pictures for a look by eye: KENVAR_KEEP_PLOTS=<folder>.
  if (const char* keep = std::getenv("KENVAR_KEEP_PLOTS")) {
    std::filesystem::copy_file(path, std::filesystem::path(keep) / path.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  Picture picture;
  // On failure, the expectation below records it and a zero picture is returned, so later checks
  // fail instead of reading a bad surface.
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS) << path << " is not a PNG";
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return picture;
  picture.width = cairo_image_surface_get_width(surface);
  picture.height = cairo_image_surface_get_height(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows may be padded, so each pixel address uses the stride rather than width × 4.
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Cairo image data from a PNG is 32-bit native-endian ARGB, so red, green and blue sit in
      // bits 16–23, 8–15 and 0–7.
      const auto pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
      const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
      // A pixel counts as non-white when any channel is below 250, which tolerates near-white
      // antialiasing.
      if (r < 250 || g < 250 || b < 250) ++picture.non_white;
      if (r > 180 && g < 80 && b < 80) ++picture.red;
      if (g > 120 && r < 60 && b < 90) ++picture.green;
      if (b > 180 && r < 80 && g < 130) ++picture.blue;
    }
  }
  cairo_surface_destroy(surface);
  return picture;
}

// Targets on a 60 x 40 rectangle outline in the XY plane, normals outward;
// actual points off by `deviation(n)` along the normal.
TargetPlotRequest Rectangle(double (*deviation)(size_t)) {
  TargetPlotRequest r;
  // Ten points per side: n / 10 picks the side and n % 10 gives t from 0 to 0.9, so no corner is
  // repeated.
  for (size_t n = 0; n < 40; ++n) {
    const double t = static_cast<double>(n % 10) / 10;
    ScanPoint p;
    switch (n / 10) {
      case 0:
        p = {60 * t, 0, 5, 0, -1, 0};
        break;
      case 1:
        p = {60, 40 * t, 5, 1, 0, 0};
        break;
      case 2:
        p = {60 - 60 * t, 40, 5, 0, 1, 0};
        break;
      default:
        p = {0, 40 - 40 * t, 5, -1, 0, 0};
        break;
    }
    r.targets.push_back(p);
    const double d = deviation(n);
    // The actual point is moved by d along the outward normal (i, j, k), so a positive d lies
    // outside the rectangle.
    r.actuals.push_back({p.x + d * p.i, p.y + d * p.j, p.z + d * p.k});
  }
  r.plus_tolerance = 0.05;
  r.minus_tolerance = 0.05;
  return r;
}

TEST(TargetPlot, DrawsAReadablePngWithToleranceColours) {
  ScratchFolder folder;
  // Sides 0 and 1 are 0.02 off, inside ±0.05. Side 2 is 0.09 off, above the plus tolerance. Side 3
  // is −0.08, beyond the minus tolerance. The test requires each of the three colours to appear.
  auto request = Rectangle([](size_t n) { return n < 20 ? 0.02 : (n < 30 ? 0.09 : -0.08); });
  request.size = {640, 420};
  const PlotOutcome outcome = DrawTargetPlot(folder / "tmpEmfFile.emf", request);
  EXPECT_EQ(outcome.view, 1);
  EXPECT_GT(outcome.magnification, 1);
  const Picture picture = Decode(folder / "tmpEmfFile.emf");
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 420);
  EXPECT_GT(picture.non_white, 3000);
  EXPECT_GT(picture.green, 50);
  EXPECT_GT(picture.red, 50);
  EXPECT_GT(picture.blue, 50);
}

TEST(TargetPlot, KeepsAGivenMagnificationAndChoosesOneForZero) {
  ScratchFolder folder;
  auto request = Rectangle([](size_t) { return 0.01; });
  request.magnification = 25;
  // A non-zero magnification is returned exactly as given.
  EXPECT_EQ(DrawTargetPlot(folder / "a.png", request).magnification, 25);
  request.magnification = 0;
  // 12% of the 60 mm extent for a 0.01 deviation: 720, rounded down to 500.
  EXPECT_EQ(DrawTargetPlot(folder / "b.png", request).magnification, 500);
}

// The rectangle lies in a plane of constant Z: seen along Z it fills the
// picture, seen along X it collapses to a line, and the isometric view shows it.
TEST(TargetPlot, ViewsProjectTheModel) {
  ScratchFolder folder;
  auto request = Rectangle([](size_t) { return 0.0; });
  // Indexed by view number, so index 0 is unused.
  long drawn[9] = {};
  for (int view : {1, 2, 5, 7, 8, 3, 4, 6}) {
    request.view = view;
    const auto path = folder / ("view" + std::to_string(view) + ".png");
    EXPECT_EQ(DrawTargetPlot(path, request).view, view);
    drawn[view] = Decode(path).non_white;
  }
  EXPECT_GT(drawn[1], drawn[5]);
  EXPECT_GT(drawn[7], drawn[5]);
  request.view = 0;
  // View 0 is not accepted as given, and the outcome reports view 7 instead.
  EXPECT_EQ(DrawTargetPlot(folder / "bad.png", request).view, 7);
}

TEST(ScanPlot, EmptyAndSinglePointPicturesStillOpen) {
  ScratchFolder folder;
  DrawScanPlot(folder / "empty.png", {}, 1);
  EXPECT_GT(Decode(folder / "empty.png").non_white, 500);  // title and message
  // A single point still draws blue pixels, even though it has no extent to scale from.
  DrawScanPlot(folder / "one.png", {{1, 2, 3}}, 7);
  EXPECT_GT(Decode(folder / "one.png").blue, 5);
}

TEST(ScanPlot, PointsOfAnUnknownScan) {
  ScratchFolder folder;
  ScanPoints points;
  for (int n = 0; n < 100; ++n) points.push_back({n * 0.5, 10 * std::sin(n * 0.1), 0});
  const auto outcome = DrawScanPlot(folder / "scan.png", points, 1);
  EXPECT_EQ(outcome.view, 1);
  EXPECT_GT(Decode(folder / "scan.png").blue, 300);
}

TEST(ScanPlot, PointsThatAreNotNumbersAreLeftOut) {
  ScratchFolder folder;
  // The NaN and infinite points are skipped, and the remaining two finite points are still drawn.
  DrawScanPlot(folder / "nan.png", {{1, 2, 3}, {NAN, 0, 0}, {4, 5, INFINITY}, {2, 3, 4}}, 1);
  EXPECT_GT(Decode(folder / "nan.png").blue, 5);
  // Point 3 gets a NaN deviation and target 5 an infinite X. The other targets must still be drawn
  // in the green colour class.
  auto request = Rectangle([](size_t n) { return n == 3 ? NAN : 0.01; });
  request.targets[5].x = INFINITY;
  DrawTargetPlot(folder / "nan_target.png", request);
  EXPECT_GT(Decode(folder / "nan_target.png").green, 50);
}

TEST(ScanPlot, UnwritablePictureRaisesAnError) {
  ScratchFolder folder;
  // The parent folder does not exist, so writing fails and must raise Error.
  EXPECT_THROW(DrawScanPlot(folder / "missing" / "p.png", {{1, 2, 3}}, 1), Error);
}

class FitPlot : public ::testing::TestWithParam<fit::FitKind> {};

TEST_P(FitPlot, ShowsPointsAndFeature) {
  ScanPoints points;
  for (int n = 0; n < 72; ++n) {
    // 72 samples once around the circle, with heights 0 to 20 in steps of 4. The wobble of
    // amplitude 0.01 with five lobes gives each fit a non-zero form error to draw.
    const double a = n * 2 * kPi / 72, h = (n % 6) * 4.0;
    const double wobble = 0.01 * std::sin(5 * a);
    switch (GetParam()) {
      case fit::FitKind::Plane:
        // A grid of 9 by 8 points 5 apart, using n % 9 and n / 9.
        points.push_back({(n % 9) * 5.0, (n / 9) * 5.0, wobble});
        break;
      case fit::FitKind::Line:
        points.push_back({n * 1.0, wobble, 0});
        break;
      case fit::FitKind::Sphere:
        points.push_back({(20 + wobble) * std::cos(a) * std::sin(0.3 + h / 10),
                          (20 + wobble) * std::sin(a) * std::sin(0.3 + h / 10),
                          (20 + wobble) * std::cos(0.3 + h / 10)});
        break;
      case fit::FitKind::Cone:
        points.push_back(
            {(10 + h * 0.3 + wobble) * std::cos(a), (10 + h * 0.3 + wobble) * std::sin(a), h});
        break;
      case fit::FitKind::Ellipse:
        points.push_back({(30 + wobble) * std::cos(a), (15 + wobble) * std::sin(a), 0});
        break;
      default:
        // The circle and the cylinder both use rings of radius 20 at the six heights.
        points.push_back({(20 + wobble) * std::cos(a), (20 + wobble) * std::sin(a), h});
        break;
    }
  }
  ScratchFolder folder;
  FitPlotRequest request{points, fit::Fit(GetParam(), points), 0, {}};
  // Each kind writes its own file, named by its enum value.
  const auto path = folder / ("fit" + std::to_string(static_cast<int>(GetParam())) + ".png");
  const double magnification = DrawFitPlot(path, request);
  EXPECT_GT(magnification, 1);
  const Picture picture = Decode(path);
  EXPECT_GT(picture.non_white, 2000);
  EXPECT_GT(picture.red + picture.blue, 100);
}

INSTANTIATE_TEST_SUITE_P(AllFeatures, FitPlot,
                         ::testing::Values(fit::FitKind::Plane, fit::FitKind::Line,
                                           fit::FitKind::Circle, fit::FitKind::Sphere,
                                           fit::FitKind::Cylinder, fit::FitKind::Cone,
                                           fit::FitKind::Ellipse));

TEST(ToleranceGraph, BarsTakeTheColourOfTheirClass) {
  const Characteristic rows[] = {
      {"X", 0.01, 0.05, 0.05}, {"Y", 0.2, 0.05, 0.05}, {"DI", -0.3, 0.05, 0.1}, {"FM", 0, 0, 0}};
  std::vector<std::uint8_t> rgba(300 * 120 * 4, 0);
  DrawToleranceGraphRgba(rgba, 300, 120, rows);
  long red = 0, green = 0, blue = 0, opaque = 0;
  for (size_t n = 0; n < rgba.size(); n += 4) {
    const int r = rgba[n], g = rgba[n + 1], b = rgba[n + 2];
    opaque += rgba[n + 3] == 255;
    red += r > 180 && g < 80 && b < 80;
    green += g > 120 && r < 60 && b < 90;
    blue += b > 180 && r < 80 && g < 130;
  }
  // Every pixel of the buffer must be written opaque.
  EXPECT_EQ(opaque, 300 * 120);
  EXPECT_GT(red, 100);
  EXPECT_GT(green, 20);
  EXPECT_GT(blue, 100);
  // Widths that do not match the buffer size (400 × 120 × 4 here) are refused with Error.
  EXPECT_THROW(DrawToleranceGraphRgba(rgba, 400, 120, rows), Error);
}

TEST(Views, PlanesAndNumbers) {
  // Plane names are case-insensitive, and an unknown name falls back to view 7.
  EXPECT_EQ(ViewOfPlane("xy"), 1);
  EXPECT_EQ(ViewOfPlane("ZX"), 2);
  EXPECT_EQ(ViewOfPlane("YZ"), 5);
  EXPECT_EQ(ViewOfPlane("none"), 7);
  // Every view is a right-handed projection with unit, perpendicular axes.
  for (int view = kFirstView; view <= kLastView; ++view) {
    const View v = ViewOf(view);
    EXPECT_NEAR(v.right.norm(), 1, 1e-12);
    EXPECT_NEAR(v.up.norm(), 1, 1e-12);
    EXPECT_NEAR(v.right.dot(v.up), 0, 1e-12);
  }
  // View 2 keeps X and Z, and view 5 keeps Y and Z.
  EXPECT_EQ(ViewOf(2).Project({1, 2, 3}), Eigen::Vector2d(1, 3));
  EXPECT_EQ(ViewOf(5).Project({1, 2, 3}), Eigen::Vector2d(2, 3));
}

TEST(Magnification, RoundValues) {
  // 0.12 × 60 / 0.01 = 720, rounded down to 500. 0.1 × 100 / 0.5 = 20 is already round. A zero or
  // NaN deviation gives 1.
  EXPECT_EQ(ChooseMagnification(0.01, 60, 0.12), 500);
  EXPECT_EQ(ChooseMagnification(0.5, 100, 0.1), 20);
  EXPECT_EQ(ChooseMagnification(0, 100, 0.1), 1);
  EXPECT_EQ(ChooseMagnification(NAN, 100, 0.1), 1);
}

}  // namespace
}  // namespace kenvar::sim::plot
