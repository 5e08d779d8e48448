#pragma once
// Conversions between the forms model's values and Qt's: text (UTF-8),
// twips and pixels, colours (0x00BBGGRR or system colours), fonts and
// pictures (cairo ARGB32 surfaces).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QString>
#include <string>
#include <string_view>

#include "ui/colors.h"
#include "ui/font.h"

namespace kenvar::ui {
class Picture;
}

namespace kenvar::gui {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQString(const QString& text) {
  return text.toUtf8().toStdString();
}

// Twips to pixels at the screen's twips per pixel.
int PixelsX(int twips);
int PixelsY(int twips);

QColor ToQColor(ui::Color color);
// Sets `role` to a model colour. A system colour takes the desktop palette's
// colour of the role it names in every colour group, so it greys when
// disabled as the platform draws it; an explicit colour is the active and
// inactive one, and a disabled control keeps the platform's disabled text
// and edit area (a window's or button's face keeps the explicit colour).
void SetPaletteColor(QPalette& palette, QPalette::ColorRole role, ui::Color color);
// The system colours as the desktop's palette has them.
ui::SystemColorScheme DesktopColorScheme();
// The model's face names are the legacy ones ("MS Sans Serif"): they map to
// the desktop's GUI font, the rest go to the font database as they stand.
QFont ToQFont(const ui::Font& font);
QImage ToQImage(const ui::Picture& picture);

// Positions in the model's UTF-8 text and in Qt's UTF-16 text.
int Utf16Offset(const std::string& utf8, int byte_offset);
int Utf8Offset(const QString& text, int utf16_offset);

}  // namespace kenvar::gui
