/*
 * Holds the text of an edit field with a selection given as a start and length in bytes, and
 * applies edits made by keys and by code. Every edit goes through Replace, which builds the new
 * text, puts the caret after the inserted text through Select and only then reports Text and fires
 * Change when the text differs. Select clamps the selection to the text and reports Selection only
 * when it moves. DefaultKeyDown handles Delete and caret keys; DefaultKeyPress handles Backspace,
 * Return and typed characters, turning a character code into UTF-8.
 */
#include "ui/controls/text_box.h"

#include <algorithm>
#include <utility>

#include "ui/beep.h"
#include "ui/colors.h"
#include "ui/control_error.h"
#include "ui/keys.h"

namespace kenvar::ui {
namespace {

// A typed character as the UTF-8 text it inserts.
std::string Utf8(int code_point) {
  // Encodes one code point as 1 to 4 bytes by its range, e.g. 0xE9 (below 0x800) becomes the two
  // bytes 0xC3 0xA9.
  const auto c = static_cast<unsigned>(code_point);
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  if (c < 0x10000) {
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
  }
  return {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
          static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

}  // namespace

TextBox::TextBox(Form& form, std::string name, int index)
    : Control(form, ControlKind::kTextBox, std::move(name), index) {
  InitSize(1215, 285);
  InitBackColor(colors::kWindowBackground);
}

const std::string& TextBox::Text() const {
  Touch();
  return text_;
}

void TextBox::SetText(std::string text) {
  Touch();
  // The caret goes to 0 before the comparison, so setting the same text still collapses the
  // selection while firing nothing.
  Select(0, 0);
  if (text == text_) return;
  text_ = std::move(text);
  NotifyChanged("Text");
  // Change fires after the new text is stored; a handler that sets Text again reenters here and
  // fires Change again only when its text differs.
  Fire(on_change);
}

int TextBox::SelStart() const {
  Touch();
  return sel_start_;
}

void TextBox::SetSelStart(int start) {
  Touch();
  // Starts past the end are not rejected here; Select clamps them to the text length.
  if (start < 0) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  Select(start, 0);
}

int TextBox::SelLength() const {
  Touch();
  return sel_length_;
}

void TextBox::SetSelLength(int length) {
  Touch();
  if (length < 0) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  Select(sel_start_, length);
}

std::string TextBox::SelText() const {
  Touch();
  return text_.substr(static_cast<std::size_t>(sel_start_), static_cast<std::size_t>(sel_length_));
}

void TextBox::SetSelText(const std::string& text) {
  Touch();
  const auto start = static_cast<std::size_t>(sel_start_);
  Replace(start, static_cast<std::size_t>(sel_length_), text);
}

int TextBox::MaxLength() const {
  Touch();
  return max_length_;
}

void TextBox::SetMaxLength(int length) {
  if (length < 0) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  Assign(max_length_, length, "MaxLength");
}

bool TextBox::Locked() const {
  Touch();
  return locked_;
}

void TextBox::SetLocked(bool locked) {
  Assign(locked_, locked, "Locked");
}

bool TextBox::MultiLine() const {
  Touch();
  return multi_line_;
}

void TextBox::SetMultiLine(bool on) {
  Assign(multi_line_, on, "MultiLine");
}

int TextBox::Alignment() const {
  Touch();
  return alignment_;
}

void TextBox::SetAlignment(int alignment) {
  Assign(alignment_, alignment, "Alignment");
}

const std::string& TextBox::PasswordChar() const {
  Touch();
  return password_char_;
}

void TextBox::SetPasswordChar(std::string ch) {
  Assign(password_char_, std::move(ch), "PasswordChar");
}

// The selection is clamped to the text, as the edit control does.
void TextBox::Select(int start, int length) {
  const int size = static_cast<int>(text_.size());
  // Example: with text "abc" (size 3), Select(5, 2) gives start 3 and length 0; Select(1, 9) gives
  // start 1 and length 2.
  start = std::min(start, size);
  length = std::min(length, size - start);
  if (start == sel_start_ && length == sel_length_) return;
  sel_start_ = start;
  sel_length_ = length;
  NotifyChanged("Selection");
}

void TextBox::Replace(std::size_t start, std::size_t length, const std::string& with) {
  // Works on a copy, so text_ still holds the old text for the comparison below.
  std::string text = text_;
  text.replace(start, length, with);
  const int caret = static_cast<int>(start + with.size());
  const bool changed = text != text_;
  text_ = std::move(text);
  // text_ is stored before Select so the caret is clamped against the new length; the Selection
  // notice comes before the Text notice.
  Select(caret, 0);
  if (!changed) return;
  NotifyChanged("Text");
  Fire(on_change);
}

void TextBox::DefaultKeyDown(int key_code, int shift) {
  const auto size = static_cast<int>(text_.size());
  switch (key_code) {
    case key::kDelete:
      if (locked_) return;
      // Delete removes the selection, or else the one byte after the caret; at the end of the text
      // with no selection it does nothing.
      if (sel_length_ > 0) {
        Replace(static_cast<std::size_t>(sel_start_), static_cast<std::size_t>(sel_length_), "");
      } else if (sel_start_ < size) {
        Replace(static_cast<std::size_t>(sel_start_), 1, "");
      }
      return;
    case key::kLeft:
      // Left starts from the selection start even when there is a selection: a selection at 2 of
      // length 3 leaves the caret at 1.
      Select(std::max(0, sel_start_ - 1), 0);
      return;
    case key::kRight:
      // Right with a selection goes to its end (start 2, length 3 gives 5); without one it moves
      // one on, and Select keeps it at the end of the text.
      Select(sel_start_ + sel_length_ + (sel_length_ > 0 ? 0 : 1), 0);
      return;
    case key::kHome:
      Select(0, 0);
      return;
    case key::kEnd:
      Select(size, 0);
      return;
    default:
      return;
  }
}

void TextBox::DefaultKeyPress(int key_ascii) {
  // Locked blocks every edit by typing, while the caret keys in DefaultKeyDown still move the
  // selection.
  if (locked_) return;
  const auto start = static_cast<std::size_t>(sel_start_);
  const auto length = static_cast<std::size_t>(sel_length_);
  if (key_ascii == key::kBack) {
    if (length > 0) {
      Replace(start, length, "");
    } else if (start > 0) {
      Replace(start - 1, 1, "");
    }
    return;
  }
  // In a multi-line box Return inserts a CR LF pair; in a single-line box it falls to the
  // control-code branch below and beeps.
  if (key_ascii == key::kReturn && multi_line_) {
    Replace(start, length, "\r\n");
    return;
  }
  // Other codes below a space are dropped without a sound.
  if (key_ascii < key::kSpace) {
    if (key_ascii == key::kReturn) Beep();
    return;
  }
  const std::string typed = Utf8(key_ascii);
  // MaxLength counts bytes of the text after the selection is replaced. Example: MaxLength 5, text
  // "abcd" with one byte selected gives 4 - 1 + 1 = 4 and passes; with none selected and a
  // two-byte character, 4 - 0 + 2 = 6 beeps.
  if (max_length_ > 0 &&
      text_.size() - length + typed.size() > static_cast<std::size_t>(max_length_)) {
    Beep();
    return;
  }
  Replace(start, length, typed);
}

}  // namespace kenvar::ui
