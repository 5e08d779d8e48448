/*
 * Turns image keys into icons and pictures. A key is matched without regard to case, first against
 * the pictures drawn here (Record and the painter table), then against the current style's
 * standard pixmaps, and IconForKey falls back to the image list's own picture.
 * ReplaceStandardPictures swaps an image list's pictures in place for those icons, rendered into
 * new cairo-backed pictures, and remembers them weakly so a later pass leaves them alone.
 * ProvideStandardImages runs that over each image list of a form.
 */
#include "gui/icons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <cstring>
#include <vector>

#include "gui/qt_convert.h"
#include "platform/text_util.h"
#include "ui/controls/image_list.h"
#include "ui/form.h"
#include "ui/picture.h"

namespace kenvar::gui {
namespace {

// A record button: no style has one, so it is drawn.
QIcon RecordIcon() {
  // Each drawn icon is a 32x32 pixmap on a transparent background, which QIcon scales to whatever
  // size a view asks for.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(120, 0, 0), 2));
  painter.setBrush(QColor(210, 30, 30));
  // Inset 5 px on every side (5 + 22 = 27) so the 2 px outline stays inside the 32 px canvas.
  painter.drawEllipse(QRectF(5, 5, 22, 22));
  return QIcon(pixmap);
}

// The motion editor's own pictures, drawn: no style has them.
using Draw = void (*)(QPainter&);

// Shares RecordIcon's canvas setup; the given function only paints on it.
QIcon DrawnIcon(Draw draw) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return QIcon(pixmap);
}

void DrawInsert(QPainter& painter) {  // a green plus over a line
  painter.setPen(QPen(QColor(20, 130, 40), 5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(16, 5, 16, 23);
  painter.drawLine(7, 14, 25, 14);
  painter.setPen(QPen(QColor(90, 90, 90), 2));
  painter.drawLine(4, 28, 28, 28);
}

void DrawDelete(QPainter& painter) {  // a red cross
  painter.setPen(QPen(QColor(200, 30, 30), 5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(8, 8, 24, 24);
  painter.drawLine(24, 8, 8, 24);
}

void DrawDeleted(QPainter& painter) {  // a struck-out line of text
  painter.setPen(QPen(QColor(150, 150, 150), 3));
  for (const int y : {10, 16, 22}) painter.drawLine(6, y, 26, y);
  painter.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(4, 26, 28, 6);
}

void DrawUndelete(QPainter& painter) {  // an arrow turning back
  painter.setPen(QPen(QColor(30, 90, 200), 4, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  // Qt arc angles are in sixteenths of a degree: the sweep starts at the top (90°) and runs 270°
  // clockwise, and the arrowhead below sits at that starting point.
  painter.drawArc(QRectF(7, 8, 18, 18), 90 * 16, -270 * 16);
  painter.setBrush(QColor(30, 90, 200));
  painter.setPen(Qt::NoPen);
  painter.drawPolygon(QPolygonF({QPointF(10, 3), QPointF(18, 8), QPointF(10, 13)}));
}

void DrawCurrent(QPainter& painter) {  // the run's position: a right-pointing marker
  painter.setPen(QPen(QColor(0, 80, 0), 1.5));
  painter.setBrush(QColor(40, 170, 60));
  painter.drawPolygon(QPolygonF({QPointF(7, 5), QPointF(27, 16), QPointF(7, 27)}));
}

void DrawBlank(QPainter& painter) {  // a live command: a small neutral dot
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(170, 170, 170));
  painter.drawEllipse(QRectF(13, 13, 6, 6));
}

struct Drawn {
  const char* key;
  Draw draw;
};

// Searched in order after "Record" and before kKnown, so for a key present in both tables the
// drawn picture would win.
constexpr Drawn kDrawn[] = {{"Insert", DrawInsert},     {"Delete", DrawDelete},
                            {"Undelete", DrawUndelete}, {"Current", DrawCurrent},
                            {"Deleted", DrawDeleted},   {"Blank", DrawBlank}};

// Pictures this module made (so a list is not redrawn again and again),
// held weakly: a freed picture's address may be reused by another.
std::vector<std::weak_ptr<ui::Picture>>& ProvidedPictures() {
  // Function-local static: built on first use and shared by every call.
  static std::vector<std::weak_ptr<ui::Picture>> pictures;
  return pictures;
}

// Expired entries are pruned first so the list does not grow with freed pictures; comparing locked
// shared pointers means a new picture at a freed one's address never matches.
bool Provided(const std::shared_ptr<ui::Picture>& picture) {
  auto& provided = ProvidedPictures();
  std::erase_if(provided, [](const auto& weak) { return weak.expired(); });
  for (const auto& weak : provided) {
    if (weak.lock() == picture) return true;
  }
  return false;
}

struct Known {
  const char* key;
  QStyle::StandardPixmap pixmap;
};

// These icons come from QApplication::style(), so their look follows the running desktop style.
constexpr Known kKnown[] = {
    {"Start", QStyle::SP_MediaPlay},
    {"Pause", QStyle::SP_MediaPause},
    {"Stop", QStyle::SP_MediaStop},
    {"Step", QStyle::SP_MediaSkipForward},
    {"StepBack", QStyle::SP_MediaSkipBackward},
    {"Restart", QStyle::SP_BrowserReload},
    {"Critical", QStyle::SP_MessageBoxCritical},
    {"Exclamation", QStyle::SP_MessageBoxWarning},
    {"Information", QStyle::SP_MessageBoxInformation},
    {"Question", QStyle::SP_MessageBoxQuestion},
};

}  // namespace

// An unknown key yields a null QIcon, which callers test with isNull().
QIcon StandardIcon(const std::string& key) {
  if (platform::EqualsIgnoreCase(key, "Record")) return RecordIcon();
  for (const Drawn& drawn : kDrawn) {
    if (platform::EqualsIgnoreCase(key, drawn.key)) return DrawnIcon(drawn.draw);
  }
  for (const Known& known : kKnown) {
    if (platform::EqualsIgnoreCase(key, known.key))
      return QApplication::style()->standardIcon(known.pixmap);
  }
  return {};
}

QIcon IconForKey(const std::string& key, const ui::ImageList* images) {
  if (key.empty()) return {};
  QIcon icon = StandardIcon(key);
  // A standard icon wins even when the list holds its own picture for the key; with no list or no
  // entry, the standard result (possibly null) is returned.
  if (!icon.isNull() || images == nullptr || !images->Contains(key)) return icon;
  const auto& picture = images->Get(key).picture;
  // An entry that has no picture gives a null icon.
  if (!picture) return {};
  return QIcon(QPixmap::fromImage(ToQImage(*picture)));
}

std::shared_ptr<ui::Picture> IconPicture(const QIcon& icon, int width_px, int height_px) {
  auto picture = ui::Picture::Create(width_px, height_px);
  // The pixmap may not come back at the asked size, so it is scaled keeping its aspect: 32x32 into
  // 48x24 gives 24x24, and the surface outside it is not written. Premultiplied 32-bit ARGB is 4
  // bytes a pixel, the layout cairo uses for its ARGB32 images.
  QImage image = icon.pixmap(QSize(width_px, height_px))
                     .toImage()
                     .scaled(width_px, height_px, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  cairo_surface_t* surface = picture->Surface();
  // Cairo requires a flush before its memory is written directly and mark_dirty afterwards.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows start at y * stride because the stride may exceed width * 4; both loop bounds clip to the
  // smaller of image and surface.
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height() && y < height_px; ++y) {
    std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride, image.constScanLine(y),
                static_cast<std::size_t>(std::min(image.width(), width_px)) * 4);
  }
  cairo_surface_mark_dirty(surface);
  return picture;
}

void ReplaceStandardPictures(ui::ImageList& list) {
  // Image list indices run from 1 to Count().
  for (int index = 1; index <= list.Count(); ++index) {
    // The list has no setter for a picture; its images are its own mutable
    // elements, so the picture is swapped where it stands (no notification,
    // nothing moves).
    auto& image = const_cast<ui::ImageList::Image&>(list.At(index));
    // Pictures made on an earlier pass are skipped, so repeated ListImages changes do not redraw
    // them.
    if (image.picture && Provided(image.picture)) continue;
    const QIcon icon = StandardIcon(image.key);
    // Keys with no standard icon keep the list's own picture.
    if (icon.isNull()) continue;
    // The existing picture's size is kept; an entry with no picture takes the list's image size.
    const int width = image.picture ? image.picture->WidthPixels() : list.ImageWidth();
    const int height = image.picture ? image.picture->HeightPixels() : list.ImageHeight();
    image.picture = IconPicture(icon, width, height);
    // Held weakly: once the list drops the picture, its entry expires and Provided prunes it.
    ProvidedPictures().push_back(image.picture);
  }
}

void ProvideStandardImages(ui::Form& form) {
  for (ui::ImageList* list : form.ControlsOf<ui::ImageList>()) ReplaceStandardPictures(*list);
}

}  // namespace kenvar::gui
