/*
 * Converts the forms model's values into Qt's: twips to pixels through the shared screen's twips
 * per pixel, 0x00BBGGRR colours to QColor, system colour indexes to roles of the desktop palette,
 * legacy font faces to the desktop's GUI font, cairo surfaces to QImage copies, and offsets
 * between UTF-8 and UTF-16 text. The functions keep no state of their own, and the palette ones
 * read QApplication's palette on each call.
 */
#include "gui/qt_convert.h"

#include <QApplication>
#include <QFontDatabase>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "ui/dialog_services.h"
#include "ui/picture.h"
#include "ui/screen.h"

namespace kenvar::gui {

// Rounds to the nearest pixel: 1447 twips at 15 twips per pixel is 96.47, which gives 96.
int PixelsX(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / ui::Screen().TwipsPerPixelX()));
}

int PixelsY(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / ui::Screen().TwipsPerPixelY()));
}

QColor ToQColor(ui::Color color) {
  const ui::Color rgb = ui::ResolveColor(color);
  // Red sits in the low byte, so 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}

namespace {

// The palette colour a system colour index names: the colour group, when not
// the one being filled, and the role.
struct SystemRole {
  QPalette::ColorRole role;
  bool always_disabled = false;  // grey text is the disabled text colour
};

SystemRole SystemColorRole(ui::Color color) {
  using R = QPalette;
  static constexpr SystemRole kRoles[] = {
      {R::Button}, {R::Dark},   {R::Highlight},  {R::Mid},         {R::Window},
      {R::Base},   {R::Shadow}, {R::WindowText}, {R::Text},        {R::HighlightedText},
      {R::Window}, {R::Window}, {R::Mid},        {R::Highlight},   {R::HighlightedText},
      {R::Button}, {R::Dark},   {R::Text, true}, {R::ButtonText},  {R::WindowText},
      {R::Light},  {R::Shadow}, {R::Midlight},   {R::ToolTipText}, {R::ToolTipBase}};
  // Only the colour's low byte picks the entry, and an index past the table's end falls back to
  // window text.
  const auto index = color & 0xFFU;
  return index < std::size(kRoles) ? kRoles[index] : SystemRole{R::WindowText};
}

}  // namespace

void SetPaletteColor(QPalette& palette, QPalette::ColorRole role, ui::Color color) {
  if (!ui::IsSystemColor(color)) {
    // A window's or button's face keeps the form's colour when disabled.
    const bool face = role == QPalette::Window || role == QPalette::Button;
    // An explicit colour never overwrites the disabled group for other roles, so a disabled label
    // or edit box keeps the platform's disabled colours.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      if (group != QPalette::Disabled || face) palette.setColor(group, role, ToQColor(color));
    }
    return;
  }
  const QPalette desktop = QApplication::palette();
  const SystemRole system = SystemColorRole(color);
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    // A role flagged always_disabled reads the desktop's disabled colour even for the active and
    // inactive groups.
    const auto from = system.always_disabled ? QPalette::Disabled : group;
    palette.setColor(group, role, desktop.color(from, system.role));
  }
}

ui::SystemColorScheme DesktopColorScheme() {
  const QPalette desktop = QApplication::palette();
  ui::SystemColorScheme scheme{};
  for (std::size_t index = 0; index < scheme.size(); ++index) {
    // Setting kSystemBit turns each index into its system colour, so the scheme follows the same
    // table that SetPaletteColor uses.
    const SystemRole system = SystemColorRole(ui::colors::kSystemBit | index);
    const QColor color =
        desktop.color(system.always_disabled ? QPalette::Disabled : QPalette::Active, system.role);
    scheme[index] = ui::Rgb(color.red(), color.green(), color.blue());
  }
  return scheme;
}

QFont ToQFont(const ui::Font& font) {
  static const char* const kLegacyFaces[] = {"MS Sans Serif",  "MS Shell Dlg",
                                             "MS Shell Dlg 2", "Sans Serif",
                                             "Tahoma",         "Microsoft Sans Serif"};
  QString family = ToQString(font.name);
  // Matching ignores case and stops at the first legacy face, and any other family is passed on
  // unchanged.
  for (const char* legacy : kLegacyFaces) {
    if (family.compare(QLatin1String(legacy), Qt::CaseInsensitive) == 0) {
      family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
      break;
    }
  }
  QFont result(family);
  // A size below one point, such as 0, becomes 1.
  result.setPointSizeF(std::max(1.0, font.size));
  result.setBold(font.bold);
  result.setItalic(font.italic);
  return result;
}

QImage ToQImage(const ui::Picture& picture) {
  cairo_surface_t* surface = picture.Surface();
  // Flushing makes drawing that is still pending reach the surface's memory before it is read. A
  // surface with no data gives a null image.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (data == nullptr) return {};
  // cairo's ARGB32 is premultiplied, native endian: Qt's ARGB32_Premultiplied.
  QImage view(data, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
              cairo_image_surface_get_stride(surface), QImage::Format_ARGB32_Premultiplied);
  // The view only borrows cairo's buffer, so the copy gives the caller its own pixels.
  return view.copy();
}

int Utf16Offset(const std::string& utf8, int byte_offset) {
  // Negative offsets count as 0 and offsets past the end as the whole text. "é" is two bytes, so
  // byte offset 2 gives 1.
  const auto bytes =
      std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, byte_offset)), 0, utf8.size());
  return static_cast<int>(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(bytes)).size());
}

int Utf8Offset(const QString& text, int utf16_offset) {
  // The offset is clamped to the text's length first. The one UTF-16 unit of "é" encodes as 2
  // UTF-8 bytes.
  const auto chars = std::clamp<qsizetype>(utf16_offset, 0, text.size());
  return static_cast<int>(text.left(chars).toUtf8().size());
}

}  // namespace kenvar::gui
