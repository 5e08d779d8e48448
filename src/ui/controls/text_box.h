#pragma once
// TextBox: an edit field. Setting Text fires Change when the text changes
// (also when a Change handler sets it again) and puts the caret at 0. Typed
// characters pass KeyDown and KeyPress (a handler setting the key to 0
// discards it) and then replace the selection, within MaxLength and unless
// Locked.

#include <string>

#include "ui/control.h"

namespace kenvar::ui {

class TextBox : public Control {
 public:
  TextBox(Form& form, std::string name, int index);

  const std::string& Text() const;
  void SetText(std::string text);
  int SelStart() const;
  void SetSelStart(int start);
  int SelLength() const;
  void SetSelLength(int length);
  std::string SelText() const;
  // Replaces the selection; the caret ends after the new text.
  void SetSelText(const std::string& text);
  int MaxLength() const;
  void SetMaxLength(int length);  // 0: no limit
  bool Locked() const;
  void SetLocked(bool locked);
  bool MultiLine() const;
  void SetMultiLine(bool on);
  int Alignment() const;
  void SetAlignment(int alignment);
  const std::string& PasswordChar() const;
  void SetPasswordChar(std::string ch);

  std::function<void()> on_change;

  bool TakesFocus() const override { return true; }
  std::shared_ptr<Control> CloneElement(int index) const override {
    return CloneAs<TextBox>(index);
  }

 protected:
  void DefaultKeyDown(int key_code, int shift) override;
  void DefaultKeyPress(int key_ascii) override;

 private:
  // Replaces [start, start + length) and fires Change when the text changed.
  void Replace(std::size_t start, std::size_t length, const std::string& with);
  void Select(int start, int length);

  std::string text_;
  int sel_start_ = 0;
  int sel_length_ = 0;
  int max_length_ = 0;
  bool locked_ = false;
  bool multi_line_ = false;
  int alignment_ = 0;
  std::string password_char_;
};

}  // namespace kenvar::ui
