#pragma once
// Toolbar: keyed buttons with an image (a key of the toolbar's ImageList),
// caption (text-only buttons), tool tip, enabled and visible state. A click
// on an enabled button raises ButtonClick with the button.

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace kenvar::ui {

class ImageList;

struct ToolbarButton {
  std::string key;
  std::string caption;
  std::string image;  // key in the image list; "" for none
  std::string tool_tip_text;
  std::string tag;
  bool enabled = true;
  bool visible = true;
  int style = 0;  // 0 default, 3 separator
};

class Toolbar : public Control {
 public:
  Toolbar(Form& form, std::string name, int index);

  // Adds at the 1-based `index` (0 appends); keys are unique (35602).
  ToolbarButton& AddButton(std::string key, std::string caption = {}, std::string image = {},
                           int index = 0);
  int ButtonCount() const;
  // 1-based, or by key (35601 when missing).
  const ToolbarButton& Button(int index) const;
  const ToolbarButton& Button(const std::string& key) const;
  bool HasButton(const std::string& key) const;
  // By key, else by caption (without regard to case); 0 when none.
  int FindButton(const std::string& key_or_caption) const;
  void SetButtonEnabled(const std::string& key, bool enabled);
  void SetButtonVisible(const std::string& key, bool visible);
  void SetButtonImage(const std::string& key, std::string image);
  void SetButtonToolTip(const std::string& key, std::string text);
  void SetButtonCaption(const std::string& key, std::string caption);
  void SetButtonTag(const std::string& key, std::string tag);
  ImageList* Images() const { return images_; }
  void SetImages(ImageList* images) { Assign(images_, images, "ImageList"); }

  // The operator clicks a button (by key or caption): fails when it is
  // disabled or hidden.
  void OperatorClickButton(const std::string& key_or_caption);

  std::function<void(ToolbarButton& button)> on_button_click;

 private:
  ToolbarButton& Find(const std::string& key);
  int IndexOf(const std::string& key) const;
  template <class T>
  void SetField(const std::string& key, T ToolbarButton::*field, T value);

  std::vector<ToolbarButton> buttons_;
  ImageList* images_ = nullptr;
};

}  // namespace kenvar::ui
