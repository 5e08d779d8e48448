#pragma once
// PictureBox: a container that shows a Picture and has a drawing surface
// (a cairo ARGB32 surface the size of the box in pixels) that outside code
// paints on, like the legacy hDC. Cls clears the surface to BackColor and
// puts the picture back; Refresh tells the presenter the surface changed.

#include <cairo.h>

#include <memory>
#include <string>

#include "ui/control.h"
#include "ui/picture.h"
#include "ui/screen.h"

namespace kenvar::ui {

class PictureBox : public Control {
 public:
  PictureBox(Form& form, std::string name, int index);
  PictureBox(const PictureBox& other);

  const std::shared_ptr<Picture>& GetPicture() const;
  // nullptr clears the picture.
  void SetPicture(std::shared_ptr<Picture> picture);
  // LoadPicture(path) into Picture: error 53 or 481; "" clears.
  void LoadPictureFile(const std::string& path);
  bool AutoRedraw() const;
  void SetAutoRedraw(bool on);
  int BorderStyle() const;
  void SetBorderStyle(int style);

  void Cls();
  // The drawing surface (created at the box's size, recreated after a resize).
  cairo_surface_t* Surface();
  // The drawing surface as a picture (what the box shows now).
  std::shared_ptr<Picture> Image();
  // Draws `picture` scaled into the rectangle given in twips.
  void PaintPicture(const Picture& picture, int left, int top, int width, int height);
  void Refresh();

  ScaleMode GetScaleMode() const { return scale_mode_; }
  void SetScaleMode(ScaleMode mode) { Assign(scale_mode_, mode, "ScaleMode"); }
  double ScaleWidth() const;
  double ScaleHeight() const;
  double TextWidth(std::string_view text) const;
  double TextHeight(std::string_view text) const;

  std::function<void()> on_paint;

  bool IsContainer() const override { return true; }
  bool TakesFocus() const override { return true; }
  std::shared_ptr<Control> CloneElement(int index) const override {
    return CloneAs<PictureBox>(index);
  }

 private:
  void EnsureSurface();
  void Redraw();

  std::shared_ptr<Picture> picture_;
  std::shared_ptr<Picture> image_;
  bool auto_redraw_ = false;
  int border_style_ = 1;
  ScaleMode scale_mode_ = ScaleMode::kTwips;
};

}  // namespace kenvar::ui
