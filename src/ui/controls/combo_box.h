#pragma once
// ComboBox: Style 0 drop-down combo (an edit field with a list), Style 2
// drop-down list (Text is the selected item). Setting a drop-down list's Text
// to one of its items, matched without regard to case, selects it and fires
// Click; any other text raises error 383. A drop-down combo's Text fires
// Change like a text box.

#include <string>

#include "ui/controls/list_control.h"

namespace kenvar::ui {

namespace combo_style {
constexpr int kDropDownCombo = 0;
constexpr int kSimpleCombo = 1;
constexpr int kDropDownList = 2;
}  // namespace combo_style

class ComboBox : public ListControl {
 public:
  ComboBox(Form& form, std::string name, int index);

  int Style() const;
  void SetStyle(int style);
  std::string Text() const;
  void SetText(std::string text);
  bool Locked() const;
  void SetLocked(bool locked);
  void Clear() override;

  std::function<void()> on_change;
  std::function<void()> on_drop_down;

  std::shared_ptr<Control> CloneElement(int index) const override {
    return CloneAs<ComboBox>(index);
  }

 protected:
  void SelectionChanged() override;
  void OperatorOpensList() override { Fire(on_drop_down); }
  void DefaultKeyPress(int key_ascii) override;

 private:
  bool IsList() const { return style_ == combo_style::kDropDownList; }
  void SetEditText(std::string text);

  int style_ = combo_style::kDropDownCombo;
  std::string edit_text_;
  bool locked_ = false;
};

}  // namespace kenvar::ui
