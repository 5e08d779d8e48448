/*
 * Computes a message box's geometry in one pass. The label's left edge comes first, then its width
 * from LabelWidth, then the wrapped text height at that width. The form size, the icon position
 * and the right-aligned button row all follow from those three values.
 */
#include "i18n/message_box_layout.h"

#include <algorithm>

#include "ui/screen.h"

namespace kenvar::i18n {
namespace {

constexpr int kMargin = 150;
constexpr int kScreenReserve = 3000;  // the box never gets wider than the screen less this
constexpr int kLeastButtonRow = 3700;
constexpr int kButtonsBelow = 300;
constexpr int kButtonsFromBottom = 450;
constexpr int kLeastButtonArea = 1080;
constexpr int kExtraTextPixels = 4;

// The width the text needs on one line, or the width that leaves the
// buttons their row, or the widest the screen allows.
int LabelWidth(const MessageBoxLayoutInput& in, int left) {
  const ui::ScreenModel& screen = ui::Screen();
  const int widest = screen.Width() - kScreenReserve;
  const int buttons_need =
      std::max(in.button_count * (in.button_width + kMargin) + kMargin, kLeastButtonRow);
  int text_width = screen.TextWidth(in.font, in.text) + kExtraTextPixels * screen.TwipsPerPixelX();
  // Short text is widened so the form still holds the button row. Three 1200-twip buttons need
  // 3*(1200+150)+150 = 4200, so the text is stretched to 4200-300 = 3900 whenever text plus left
  // plus margin falls below 4200.
  if (text_width + left + kMargin < buttons_need) text_width = buttons_need - 2 * kMargin;
  if (left + text_width + kMargin > widest) return widest - left - kMargin;
  return text_width;
}

}  // namespace

MessageBoxLayout LayOutMessageBox(const MessageBoxLayoutInput& in) {
  MessageBoxLayout out;
  out.label_left = in.has_icon ? in.icon_left + in.icon_width + kMargin : kMargin;
  out.label_width = LabelWidth(in, out.label_left);
  const int text_height = ui::Screen().WrappedTextHeight(in.font, in.text, out.label_width);
  out.label_height = text_height + in.frame_height + in.text_top;
  out.form_width = (out.label_left - kMargin) + out.label_width + 2 * kMargin;
  out.form_height = out.label_height + in.button_height + kButtonsBelow;
  // A form shorter than 1080 twips is sized from the label plus 1080 instead, which keeps room for
  // the buttons.
  if (out.form_height < kLeastButtonArea) out.form_height = out.label_height + kLeastButtonArea;
  out.icon_top = std::max(in.text_top, (out.label_height - in.icon_height) / 2);
  out.buttons_top = out.form_height - in.button_height - kButtonsFromBottom;
  const int last_left = out.form_width - in.button_width - kMargin;
  for (int i = 0; i < in.button_count; ++i) {
    // Buttons are right-aligned from the last one. With a form width of 5000 and three 1200-wide
    // buttons, last_left is 3650 and the lefts are 950, 2300 and 3650.
    out.button_lefts.push_back(last_left - (in.button_count - 1 - i) * (in.button_width + kMargin));
  }
  return out;
}

}  // namespace kenvar::i18n
