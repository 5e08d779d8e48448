/*
 * Measures text with Qt's font metrics for the shared screen. InstallQtScreen installs these
 * metrics together with the primary screen's size and twips per pixel. Frame sizes come from the
 * headless metrics, and list metrics are measured once per font and then cached.
 */
#include "gui/qt_text_metrics.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>

#include "gui/list_tree.h"
#include "gui/qt_convert.h"
#include "platform/length_units.h"

namespace kenvar::gui {
namespace {

QStringList Lines(std::string_view text) {
  QString all = ToQString(text);
  // Windows line ends are folded first, so a "\r" is never measured: "ab\r\ncdef" gives two lines
  // and the width of "cdef".
  all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return all.split(QLatin1Char('\n'));
}

}  // namespace

int QtTextMetrics::TextWidthPixels(const ui::Font& font, std::string_view text) const {
  const QFontMetrics metrics(ToQFont(font));
  int widest = 0;
  for (const QString& line : Lines(text))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

int QtTextMetrics::LineHeightPixels(const ui::Font& font) const {
  return QFontMetrics(ToQFont(font)).lineSpacing();
}

// The window manager's frame is not ours to measure (and offscreen there is
// none): the classic frame sizes keep the model's client areas as designed.
ui::FrameMetrics QtTextMetrics::Frame(int border_style, bool has_title) const {
  return ui::HeadlessTextMetrics().Frame(border_style, has_title);
}

int QtTextMetrics::WrappedHeightPixels(const ui::Font& font, std::string_view text,
                                       int width_pixels) const {
  const QFontMetrics metrics(ToQFont(font));
  QString all = ToQString(text);
  all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // The same wrapping QLabel applies to a word-wrapped caption.
  const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(1, width_pixels), 1 << 20),
                                            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, all);
  // The very tall rectangle leaves the height effectively unbounded. Empty text still takes one
  // line's height.
  return std::max(bounds.height(), metrics.lineSpacing());
}

ui::ListMetrics QtTextMetrics::List(const ui::Font& font) const {
  // Fonts equal in name, size, bold and italic share one measurement.
  const auto key = std::make_tuple(font.name, font.size, font.bold, font.italic);
  const auto it = lists_.find(key);
  if (it != lists_.end()) return it->second;
  return lists_[key] = MeasureListTree(ToQFont(font));
}

void InstallQtScreen() {
  // The metrics are installed even when there is no primary screen, and in that case this call
  // sets no resolution.
  ui::Screen().SetMetrics(std::make_shared<QtTextMetrics>());
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const double dpi = screen->logicalDotsPerInchX();
  const int twips_per_pixel =
      dpi > 0 ? static_cast<int>(std::lround(platform::kTwipsPerInch / dpi)) : 15;
  const QSize size = screen->size();
  ui::Screen().SetResolution(size.width(), size.height(), twips_per_pixel);
}

}  // namespace kenvar::gui
