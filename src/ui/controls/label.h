#pragma once
// Label: a caption the operator reads; Alignment and WordWrap as the legacy
// toolkit had them. Click and DblClick come from the base.

#include <string>

#include "ui/control.h"

namespace kenvar::ui {

namespace alignment {
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kCenter = 2;
}  // namespace alignment

class Label : public Control {
 public:
  Label(Form& form, std::string name, int index);

  const std::string& Caption() const;
  void SetCaption(std::string caption);
  int Alignment() const;
  void SetAlignment(int alignment);
  bool WordWrap() const;
  void SetWordWrap(bool on);
  bool AutoSize() const;
  void SetAutoSize(bool on);
  int BorderStyle() const;
  void SetBorderStyle(int style);
  // 0 transparent, 1 opaque.
  int BackStyle() const;
  void SetBackStyle(int style);

  std::shared_ptr<Control> CloneElement(int index) const override { return CloneAs<Label>(index); }

 private:
  void FitToCaption();

  std::string caption_;
  int alignment_ = alignment::kLeft;
  bool word_wrap_ = false;
  bool auto_size_ = false;
  int border_style_ = 0;
  int back_style_ = 1;
};

}  // namespace kenvar::ui
