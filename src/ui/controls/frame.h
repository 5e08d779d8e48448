#pragma once
// Frame: a captioned container; option buttons inside it form one group.

#include <string>

#include "ui/control.h"

namespace kenvar::ui {

class Frame : public Control {
 public:
  Frame(Form& form, std::string name, int index);

  const std::string& Caption() const;
  void SetCaption(std::string caption);
  int BorderStyle() const;
  void SetBorderStyle(int style);

  bool IsContainer() const override { return true; }
  std::shared_ptr<Control> CloneElement(int index) const override { return CloneAs<Frame>(index); }

 private:
  std::string caption_;
  int border_style_ = 1;
};

}  // namespace kenvar::ui
