/*
 * Implements the PictureBox's picture, its drawing surface and its scale measures. image_ is made
 * lazily by EnsureSurface at the box's size in pixels and rebuilt when that size changes. Redraw
 * fills it with BackColor and paints picture_ on top. Surface, Image, Cls and PaintPicture all go
 * through EnsureSurface first, while Refresh only marks the surface dirty and notifies.
 */
#include "ui/controls/picture_box.h"

#include <algorithm>
#include <utility>

#include "ui/colors.h"

namespace kenvar::ui {
namespace {

void SetSourceColor(cairo_t* cr, Color color) {
  const Color rgb = ResolveColor(color);
  // The resolved colour keeps red in its low byte, green in the next and blue in the third, so
  // 0x0000FF paints pure red.
  cairo_set_source_rgb(cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       ((rgb >> 16) & 0xFF) / 255.0);
}

}  // namespace

PictureBox::PictureBox(Form& form, std::string name, int index)
    : Control(form, ControlKind::kPictureBox, std::move(name), index) {
  InitSize(1215, 1215);
}

// An element gets its own drawing surface; the picture itself is shared.
PictureBox::PictureBox(const PictureBox& other)
    : Control(other),
      on_paint(other.on_paint),
      picture_(other.picture_),
      auto_redraw_(other.auto_redraw_),
      border_style_(other.border_style_),
      scale_mode_(other.scale_mode_) {}

const std::shared_ptr<Picture>& PictureBox::GetPicture() const {
  Touch();
  return picture_;
}

void PictureBox::SetPicture(std::shared_ptr<Picture> picture) {
  Touch();
  picture_ = std::move(picture);
  Redraw();
  NotifyChanged("Picture");
}

void PictureBox::LoadPictureFile(const std::string& path) {
  SetPicture(LoadPicture(path));
}

bool PictureBox::AutoRedraw() const {
  Touch();
  return auto_redraw_;
}

void PictureBox::SetAutoRedraw(bool on) {
  Assign(auto_redraw_, on, "AutoRedraw");
}

int PictureBox::BorderStyle() const {
  Touch();
  return border_style_;
}

void PictureBox::SetBorderStyle(int style) {
  Assign(border_style_, style, "BorderStyle");
}

void PictureBox::EnsureSurface() {
  // Twips become pixels by integer division, with at least 1 each way: 1215 twips at 15 a pixel is
  // 81.
  const int w = std::max(1, Width() / Screen().TwipsPerPixelX());
  const int h = std::max(1, Height() / Screen().TwipsPerPixelY());
  // The surface is kept while the pixel size is unchanged; otherwise it is replaced, and anything
  // drawn on the old one is lost.
  if (image_ && image_->WidthPixels() == w && image_->HeightPixels() == h) return;
  image_ = Picture::Create(w, h);
  Redraw();
}

void PictureBox::Redraw() {
  if (!image_) return;
  cairo_t* cr = cairo_create(image_->Surface());
  // Clears to BackColor, then paints the picture unscaled at the top-left corner.
  SetSourceColor(cr, BackColor());
  cairo_paint(cr);
  if (picture_) {
    cairo_set_source_surface(cr, picture_->Surface(), 0, 0);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
}

void PictureBox::Cls() {
  Touch();
  EnsureSurface();
  Redraw();
  NotifyChanged("Image");
}

cairo_surface_t* PictureBox::Surface() {
  Touch();
  EnsureSurface();
  return image_->Surface();
}

std::shared_ptr<Picture> PictureBox::Image() {
  Touch();
  EnsureSurface();
  return image_;
}

void PictureBox::PaintPicture(const Picture& picture, int left, int top, int width, int height) {
  cairo_t* cr = cairo_create(Surface());
  const double tx = Screen().TwipsPerPixelX();
  const double ty = Screen().TwipsPerPixelY();
  cairo_translate(cr, left / tx, top / ty);
  // The scale is skipped for an empty picture to avoid dividing by zero. Otherwise 1500 twips at
  // 15 a pixel is 100 pixels, so a 50-pixel-wide picture is drawn twice as wide.
  if (picture.WidthPixels() > 0 && picture.HeightPixels() > 0) {
    cairo_scale(cr, width / tx / picture.WidthPixels(), height / ty / picture.HeightPixels());
  }
  cairo_set_source_surface(cr, picture.Surface(), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  Refresh();
}

void PictureBox::Refresh() {
  // Cairo needs mark_dirty after outside code writes the surface's pixels directly.
  if (image_) cairo_surface_mark_dirty(image_->Surface());
  NotifyChanged("Image");
}

double PictureBox::ScaleWidth() const {
  // The last argument is false for widths and true for heights.
  return Screen().FromTwips(Width(), scale_mode_, false);
}

double PictureBox::ScaleHeight() const {
  return Screen().FromTwips(Height(), scale_mode_, true);
}

double PictureBox::TextWidth(std::string_view text) const {
  return Screen().FromTwips(Screen().TextWidth(Font(), text), scale_mode_, false);
}

double PictureBox::TextHeight(std::string_view text) const {
  return Screen().FromTwips(Screen().TextHeight(Font(), text), scale_mode_, true);
}

}  // namespace kenvar::ui
