#pragma once
// Picture: an image held as a cairo ARGB32 image surface, loaded from a file
// whose format is recognised by its content (the plot servers write PNG data
// into files named .emf) or created blank for drawing.

#include <cairo.h>

#include <memory>
#include <string>

namespace kenvar::ui {

class Picture {
 public:
  // A blank, fully transparent picture of the given size in pixels.
  static std::shared_ptr<Picture> Create(int width_px, int height_px);
  // Error 53 when the file is missing, 481 when it is no picture we read.
  static std::shared_ptr<Picture> Load(const std::string& path);

  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int WidthPixels() const;
  int HeightPixels() const;
  cairo_surface_t* Surface() const { return surface_; }
  // The pixel at (x, y) as 0xAARRGGBB (premultiplied, as cairo stores it).
  std::uint32_t PixelAt(int x, int y) const;

 private:
  explicit Picture(cairo_surface_t* surface) : surface_(surface) {}
  cairo_surface_t* surface_;
};

// The legacy LoadPicture: an empty path gives no picture (clears).
std::shared_ptr<Picture> LoadPicture(const std::string& path);

}  // namespace kenvar::ui
