#pragma once
// Real text metrics for the forms toolkit under Qt: widths and heights from
// QFontMetrics of the font the presenter gives the widgets, so a form that
// sizes itself to its text (the message box) fits what Qt draws.

#include <map>
#include <string>
#include <tuple>

#include "ui/screen.h"

namespace kenvar::gui {

class QtTextMetrics : public ui::TextMetrics {
 public:
  int TextWidthPixels(const ui::Font& font, std::string_view text) const override;
  int LineHeightPixels(const ui::Font& font) const override;
  ui::FrameMetrics Frame(int border_style, bool has_title) const override;
  int WrappedHeightPixels(const ui::Font& font, std::string_view text,
                          int width_pixels) const override;
  // Measured on a list tree as the list view draws it, once a font.
  ui::ListMetrics List(const ui::Font& font) const override;

 private:
  mutable std::map<std::tuple<std::string, double, bool, bool>, ui::ListMetrics> lists_;
};

// Installs the real metrics and the primary screen's size (twips per pixel
// from its logical DPI) into ui::Screen().
void InstallQtScreen();

}  // namespace kenvar::gui
