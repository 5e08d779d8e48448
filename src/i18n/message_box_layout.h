#pragma once
// Where the message box puts its text, icon and buttons, all in twips: the
// box grows with its text up to the screen width less 3000 twips, where the
// text wraps, and is always wide enough for its row of buttons.

#include <string_view>
#include <vector>

#include "ui/font.h"

namespace kenvar::i18n {

struct MessageBoxLayoutInput {
  std::string_view text;
  ui::Font font;  // the text's font
  int button_count = 1;
  int button_width = 0;
  int button_height = 0;
  bool has_icon = false;
  int icon_left = 0;
  int icon_width = 0;
  int icon_height = 0;
  int text_top = 0;
  int frame_height = 0;  // the form's outer height less its inner height
};

struct MessageBoxLayout {
  int form_width = 0;
  int form_height = 0;
  int label_left = 0;
  int label_width = 0;
  int label_height = 0;
  int icon_top = 0;
  int buttons_top = 0;
  std::vector<int> button_lefts;  // left to right
};

// Measures the text with the screen's text metrics.
MessageBoxLayout LayOutMessageBox(const MessageBoxLayoutInput& in);

}  // namespace kenvar::i18n
