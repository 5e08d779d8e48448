/*
 * Holds a Label's caption and display settings, with a default size of 1215 by 255 and no tab
 * stop. Getters call Touch before reading, and setters go through Assign. A change to Caption,
 * WordWrap or AutoSize refits the label to its text through FitToCaption.
 */
#include "ui/controls/label.h"

#include <utility>

#include "ui/control_error.h"
#include "ui/screen.h"

namespace kenvar::ui {

Label::Label(Form& form, std::string name, int index)
    : Control(form, ControlKind::kLabel, std::move(name), index) {
  InitSize(1215, 255);
  InitTabStop(false);
}

const std::string& Label::Caption() const {
  Touch();
  return caption_;
}

void Label::SetCaption(std::string caption) {
  // The label is refitted only when Assign reports that the caption actually changed.
  if (Assign(caption_, std::move(caption), "Caption")) FitToCaption();
}

int Label::Alignment() const {
  Touch();
  return alignment_;
}

void Label::SetAlignment(int alignment) {
  // Only the three alignment constants, 0 to 2, are accepted.
  if (alignment < alignment::kLeft || alignment > alignment::kCenter) {
    RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  }
  Assign(alignment_, alignment, "Alignment");
}

bool Label::WordWrap() const {
  Touch();
  return word_wrap_;
}

void Label::SetWordWrap(bool on) {
  if (Assign(word_wrap_, on, "WordWrap")) FitToCaption();
}

bool Label::AutoSize() const {
  Touch();
  return auto_size_;
}

void Label::SetAutoSize(bool on) {
  if (Assign(auto_size_, on, "AutoSize")) FitToCaption();
}

int Label::BorderStyle() const {
  Touch();
  return border_style_;
}

void Label::SetBorderStyle(int style) {
  Assign(border_style_, style, "BorderStyle");
}

int Label::BackStyle() const {
  Touch();
  return back_style_;
}

void Label::SetBackStyle(int style) {
  Assign(back_style_, style, "BackStyle");
}

// AutoSize grows the label to its text: with WordWrap only vertically.
void Label::FitToCaption() {
  // With AutoSize off, the size stays as it was set.
  if (!auto_size_) return;
  const auto& screen = Screen();
  if (word_wrap_) {
    // Keeps the current width and takes the height the text needs when wrapped at that width.
    SetHeight(screen.WrappedTextHeight(Font(), caption_, Width()));
  } else {
    // Without wrapping, the text's own width and height become the size, while the position stays.
    Move(Left(), Top(), screen.TextWidth(Font(), caption_), screen.TextHeight(Font(), caption_));
  }
}

}  // namespace kenvar::ui
