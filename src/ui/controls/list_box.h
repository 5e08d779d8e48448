#pragma once
// ListBox: a list of texts; Text is the selected item's text.

#include <string>

#include "ui/controls/list_control.h"

namespace kenvar::ui {

class ListBox : public ListControl {
 public:
  ListBox(Form& form, std::string name, int index);

  std::string Text() const;
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);

  std::shared_ptr<Control> CloneElement(int index) const override {
    return CloneAs<ListBox>(index);
  }
};

}  // namespace kenvar::ui
