#pragma once
// FrmMessageBox (frmMessageBox): the system's own message box. Its button captions come from
// the string tables, it sizes itself to its text, stays on top and keeps the
// event loop running (its timer lets pending events run every 250 ms while it
// shows). Buttons are made from the hidden template cmdButton(0) as elements
// 1, 2, 3, each with its result code in its Tag; the button with code 2 is
// the cancel button. Most code calls ShowMessage (message_box.h) instead.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/form.h"

namespace kenvar::ui {
class CommandButton;
class ImageList;
class Label;
class PictureBox;
class Timer;
}  // namespace kenvar::ui

namespace kenvar::i18n {

class FrmMessageBox : public ui::Form {
 public:
  FrmMessageBox();

  // Shows `text` modally with the buttons, icon and default button of
  // `options` and returns the code of the button pressed (0 when the box was
  // closed without an answer).
  int Initialize(std::string_view text, int options, std::string_view title, bool touch = false);
  // `text` titled `title` with OK only.
  void Display(std::string_view text, std::string_view title);
  // Yes and No; true for Yes.
  bool YesNo(std::string_view text, std::string_view title);

  int ReturnCode() const { return return_code_; }
  void SetReturnCode(int code) { return_code_ = static_cast<std::int16_t>(code); }
  bool TouchFlag() const { return touch_; }
  // The string number the next text comes from, for the operator's script
  // and the transcript (0: a text of no number).
  void SetStringNumber(long number) { string_number_ = number; }

 private:
  void AddButtons(int options);
  void ShowIcon(std::string_view key);
  void Arrange(std::string_view text);
  ui::CommandButton* Button(int index) const;
  void TakeFocus();
  void Answer(const ui::CommandButton& button);
  void Record(std::string_view text, int options) const;

  ui::Timer& timer1_;
  ui::PictureBox& pic_icon_;
  ui::CommandButton& cmd_button_;
  ui::ImageList& iml_icons_;
  ui::Label& lbl_msg_;
  int button_count_ = 0;
  int default_button_ = 1;
  bool has_icon_ = false;
  bool touch_ = false;
  std::int16_t return_code_ = 0;
  long string_number_ = 0;
};

}  // namespace kenvar::i18n
