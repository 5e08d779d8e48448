#pragma once
// ImageList: keyed pictures of one size for list views, toolbars and icons;
// Draw paints one onto a picture box, blending its transparent parts.

#include <memory>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/picture.h"

namespace kenvar::ui {

class PictureBox;

class ImageList : public Control {
 public:
  struct Image {
    std::string key;
    std::string tag;
    std::shared_ptr<Picture> picture;
  };

  ImageList(Form& form, std::string name, int index);

  int ImageWidth() const { return image_width_; }
  int ImageHeight() const { return image_height_; }
  void SetImageSize(int width_px, int height_px);
  int Count() const { return static_cast<int>(images_.size()); }
  // Adds at the 1-based `index` (0 appends); error 35602 for a duplicate key.
  Image& Add(std::string key, std::shared_ptr<Picture> picture, int index = 0);
  void Remove(const std::string& key);
  void Clear();
  // 1-based index of the image keyed `key` (without regard to case), or 0.
  int IndexOf(const std::string& key) const;
  bool Contains(const std::string& key) const { return IndexOf(key) != 0; }
  // By key, or error 35601.
  const Image& Get(const std::string& key) const;
  const Image& At(int index) const;
  // Draws the image onto `target` at (x, y) twips.
  void Draw(const std::string& key, PictureBox& target, int x, int y) const;

  std::shared_ptr<Control> CloneElement(int index) const override {
    return CloneAs<ImageList>(index);
  }

 private:
  std::vector<Image> images_;
  int image_width_ = 16;
  int image_height_ = 16;
};

}  // namespace kenvar::ui
