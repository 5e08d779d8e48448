#pragma once
// The screen: its size in twips, twips per pixel, the application-wide mouse
// pointer, scale conversions and text metrics. Headless metrics are
// deterministic (a fixed advance per character derived from the font size) so
// layouts computed from text are reproducible; the desktop presenter installs
// real font metrics behind the same TextMetrics interface.

#include <functional>
#include <memory>
#include <string_view>

#include "ui/font.h"

namespace kenvar::ui {

enum class ScaleMode {
  kUser = 0,
  kTwips = 1,
  kPoints = 2,
  kPixels = 3,
  kCharacters = 4,
  kInches = 5,
  kMillimeters = 6,
  kCentimeters = 7
};

namespace mouse_pointer {
constexpr int kDefault = 0;
constexpr int kArrow = 1;
constexpr int kIbeam = 3;
constexpr int kUpArrow = 10;
constexpr int kHourglass = 11;
constexpr int kArrowHourglass = 13;
}  // namespace mouse_pointer

// Window frame thickness in pixels around the client area.
struct FrameMetrics {
  int left = 0;
  int top = 0;  // caption included
  int right = 0;
  int bottom = 0;
};

// A report-style list's heights in pixels: one row, its column header row,
// and what its frame (and a horizontal scroll bar) take from the rows' room.
struct ListMetrics {
  int row = 0;
  int header = 0;
  int chrome = 0;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Widest line of `text` in pixels (lines split at "\n", "\r\n").
  virtual int TextWidthPixels(const Font& font, std::string_view text) const = 0;
  virtual int LineHeightPixels(const Font& font) const = 0;
  virtual FrameMetrics Frame(int border_style, bool has_title) const = 0;

  // Height in pixels of `text` word-wrapped at `width_pixels`; a word wider
  // than the width gets a line of its own.
  virtual int WrappedHeightPixels(const Font& font, std::string_view text, int width_pixels) const;
  // A list's rows in `font`; by default a line and 2 pixels a row and for
  // the header, no frame. A desktop measures what it draws.
  virtual ListMetrics List(const Font& font) const;
};

// Deterministic metrics for headless runs.
class HeadlessTextMetrics : public TextMetrics {
 public:
  int TextWidthPixels(const Font& font, std::string_view text) const override;
  int LineHeightPixels(const Font& font) const override;
  FrameMetrics Frame(int border_style, bool has_title) const override;
  static int CharWidthPixels(const Font& font);
};

class ScreenModel {
 public:
  int Width() const { return width_px_ * twips_per_pixel_x_; }    // twips
  int Height() const { return height_px_ * twips_per_pixel_y_; }  // twips
  int TwipsPerPixelX() const { return twips_per_pixel_x_; }
  int TwipsPerPixelY() const { return twips_per_pixel_y_; }
  void SetResolution(int width_px, int height_px, int twips_per_pixel = 15);

  int MousePointer() const { return mouse_pointer_; }
  void SetMousePointer(int pointer);

  const TextMetrics& Metrics() const { return *metrics_; }
  void SetMetrics(std::shared_ptr<const TextMetrics> metrics);

  // Converts between scale modes; `vertical` picks the axis where pixels and
  // characters differ.
  double ToTwips(double value, ScaleMode mode, bool vertical) const;
  double FromTwips(double twips, ScaleMode mode, bool vertical) const;
  double ScaleX(double value, ScaleMode from, ScaleMode to) const;
  double ScaleY(double value, ScaleMode from, ScaleMode to) const;

  // Text size in twips in `font`.
  int TextWidth(const Font& font, std::string_view text) const;
  int TextHeight(const Font& font, std::string_view text) const;
  int WrappedTextHeight(const Font& font, std::string_view text, int width_twips) const;

  // The presenter follows the pointer here.
  std::function<void(int pointer)> on_mouse_pointer_changed;

  // Back to the headless defaults (1024 x 768 pixels, 15 twips a pixel).
  void Reset();

 private:
  int width_px_ = 1024;
  int height_px_ = 768;
  int twips_per_pixel_x_ = 15;
  int twips_per_pixel_y_ = 15;
  int mouse_pointer_ = mouse_pointer::kDefault;
  std::shared_ptr<const TextMetrics> metrics_ = std::make_shared<HeadlessTextMetrics>();
};

ScreenModel& Screen();

}  // namespace kenvar::ui
