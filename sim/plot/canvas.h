#pragma once
// A white picture to draw a plot on: a cairo image surface, a mapping from
// the plot's 2-D model coordinates to the page (equal scale on both axes,
// model "up" drawn upwards), and the few drawing helpers the plots share.
// The picture is saved as PNG through an atomic write.

#include <cairo.h>

#include <Eigen/Dense>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kenvar::sim::plot {

struct View;

struct PictureSize {
  int width = 800;
  int height = 560;
};

struct Rgb {
  double r = 0, g = 0, b = 0;
};

namespace colors {
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGrey{0.55, 0.55, 0.55};
inline constexpr Rgb kLightGrey{0.85, 0.85, 0.85};
inline constexpr Rgb kPoint{0.1, 0.25, 0.75};
inline constexpr Rgb kFeature{0.1, 0.1, 0.1};
// Tolerance classes: within, above the plus and below the minus tolerance.
inline constexpr Rgb kWithin{0.0, 0.6, 0.15};
inline constexpr Rgb kOver{0.85, 0.1, 0.1};
inline constexpr Rgb kUnder{0.1, 0.35, 0.9};
}  // namespace colors

enum class Align { Left, Centre, Right };

class Canvas {
 public:
  explicit Canvas(PictureSize size);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* Cairo() const { return cr_; }
  cairo_surface_t* Surface() const { return surface_; }
  PictureSize Size() const { return size_; }

  // Maps `box` (model coordinates) into the plot area, centred, equal scale.
  void FitToBox(const Eigen::AlignedBox2d& box);
  Eigen::Vector2d ToPage(const Eigen::Vector2d& model) const;
  double Scale() const { return scale_; }  // page pixels per model unit

  void Line(const Eigen::Vector2d& a, const Eigen::Vector2d& b, Rgb color, double width) const;
  void Polyline(const std::vector<Eigen::Vector2d>& points, Rgb color, double width,
                bool closed = false) const;
  void Dot(const Eigen::Vector2d& at, double radius, Rgb color) const;
  void Ring(const Eigen::Vector2d& at, double radius, Rgb color) const;
  void Text(double x, double y, std::string_view text, double size, Rgb color,
            Align align = Align::Left) const;

  void Title(std::string_view text) const;
  // One line of the legend below the plot area (row 0 is the top one); with
  // a swatch colour the line starts with a short sample line.
  void Legend(int row, std::string_view text, const Rgb* swatch = nullptr) const;
  // Arrows of the model axes X, Y and Z as the view shows them.
  void AxisTriad(const View& view) const;

  void SavePng(const std::filesystem::path& path) const;

 private:
  PictureSize size_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  Eigen::Vector2d model_centre_ = Eigen::Vector2d::Zero();
  double scale_ = 1;
};

// Short number text for legends: up to `digits` significant digits, ".".
std::string ShortNumber(double value, int digits = 4);

}  // namespace kenvar::sim::plot
