/*
 * Keeps an ordered vector of keyed images and the pixel size they share; Add, Remove and Clear
 * change the vector and then report "ListImages" as changed. Keys are matched without regard to
 * case by IndexOf, which Contains, Get and Remove build on, and all positions are 1-based so that
 * 0 can mean "not found". Draw looks an image up by key and paints it onto a picture box's surface
 * with cairo, converting twips to pixels through the screen.
 */
#include "ui/controls/image_list.h"

#include <utility>

#include "platform/text_util.h"
#include "ui/control_error.h"
#include "ui/controls/picture_box.h"
#include "ui/screen.h"

namespace kenvar::ui {

ImageList::ImageList(Form& form, std::string name, int index)
    : Control(form, ControlKind::kImageList, std::move(name), index) {
  InitSize(480, 480);
  InitTabStop(false);
}

void ImageList::SetImageSize(int width_px, int height_px) {
  // Zero or negative sides are rejected; only positive sizes are stored.
  if (width_px <= 0 || height_px <= 0) {
    RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  }
  image_width_ = width_px;
  image_height_ = height_px;
  NotifyChanged("ImageSize");
}

ImageList::Image& ImageList::Add(std::string key, std::shared_ptr<Picture> picture, int index) {
  Touch();
  // An empty key skips the duplicate check, so any number of unkeyed images can be added.
  if (!key.empty() && Contains(key)) RaiseUiError(error_number::kKeyNotUnique, DisplayName());
  // Count()+1 is let through and inserts before begin()+Count(), which is the end; with 3 images,
  // index 4 and index 0 both append, while index 1 puts the image first.
  if (index < 0 || index > Count() + 1)
    RaiseUiError(error_number::kIndexOutOfBounds, DisplayName());
  const auto at = index == 0 ? images_.end() : images_.begin() + (index - 1);
  auto it = images_.insert(at, Image{std::move(key), {}, std::move(picture)});
  NotifyChanged("ListImages");
  return *it;
}

void ImageList::Remove(const std::string& key) {
  const int index = IndexOf(key);
  // IndexOf gives 0 for a missing key; a found 1-based index is shifted down by one to erase.
  if (index == 0) RaiseUiError(error_number::kElementNotFound, DisplayName());
  images_.erase(images_.begin() + (index - 1));
  NotifyChanged("ListImages");
}

void ImageList::Clear() {
  images_.clear();
  NotifyChanged("ListImages");
}

int ImageList::IndexOf(const std::string& key) const {
  for (std::size_t i = 0; i < images_.size(); ++i) {
    // The first match wins, and the +1 makes the result 1-based so that 0 can mean absent.
    if (platform::EqualsIgnoreCase(images_[i].key, key)) return static_cast<int>(i) + 1;
  }
  return 0;
}

const ImageList::Image& ImageList::Get(const std::string& key) const {
  const int index = IndexOf(key);
  if (index == 0) RaiseUiError(error_number::kElementNotFound, DisplayName());
  return images_[static_cast<std::size_t>(index - 1)];
}

const ImageList::Image& ImageList::At(int index) const {
  if (index < 1 || index > Count()) RaiseUiError(error_number::kIndexOutOfBounds, DisplayName());
  return images_[static_cast<std::size_t>(index - 1)];
}

void ImageList::Draw(const std::string& key, PictureBox& target, int x, int y) const {
  const Image& image = Get(key);
  // An image without a picture draws nothing, and the target is not refreshed.
  if (!image.picture) return;
  cairo_t* cr = cairo_create(target.Surface());
  // Twips are divided by the screen's twips per pixel; x = 150 at 15 twips per pixel paints at
  // pixel 10.
  const double px = static_cast<double>(x) / Screen().TwipsPerPixelX();
  const double py = static_cast<double>(y) / Screen().TwipsPerPixelY();
  cairo_set_source_surface(cr, image.picture->Surface(), px, py);
  cairo_paint(cr);
  cairo_destroy(cr);
  // The target is refreshed only after the cairo context is destroyed, once the paint is complete.
  target.Refresh();
}

}  // namespace kenvar::ui
