#include "gui/icons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <cstring>
#include <vector>

#include "gui/qt_convert.h"
#include "ui/controls/image_list.h"
#include "ui/form.h"
#include "ui/no_case.h"
#include "ui/picture.h"

namespace kenvar::gui {
namespace {

// A record button: no style has one, so it is drawn.
QIcon RecordIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(120, 0, 0), 2));
  painter.setBrush(QColor(210, 30, 30));
  painter.drawEllipse(QRectF(5, 5, 22, 22));
  return QIcon(pixmap);
}

// Pictures this module made (so a list is not redrawn again and again),
// held weakly: a freed picture's address may be reused by another.
std::vector<std::weak_ptr<ui::Picture>>& ProvidedPictures() {
  static std::vector<std::weak_ptr<ui::Picture>> pictures;
  return pictures;
}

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

QIcon StandardIcon(const std::string& key) {
  if (ui::EqualNoCase(key, "Record")) return RecordIcon();
  for (const Known& known : kKnown) {
    if (ui::EqualNoCase(key, known.key)) return QApplication::style()->standardIcon(known.pixmap);
  }
  return {};
}

QIcon IconForKey(const std::string& key, const ui::ImageList* images) {
  if (key.empty()) return {};
  QIcon icon = StandardIcon(key);
  if (!icon.isNull() || images == nullptr || !images->Contains(key)) return icon;
  const auto& picture = images->Get(key).picture;
  if (!picture) return {};
  return QIcon(QPixmap::fromImage(ToQImage(*picture)));
}

std::shared_ptr<ui::Picture> IconPicture(const QIcon& icon, int width_px, int height_px) {
  auto picture = ui::Picture::Create(width_px, height_px);
  QImage image = icon.pixmap(QSize(width_px, height_px))
                     .toImage()
                     .scaled(width_px, height_px, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  cairo_surface_t* surface = picture->Surface();
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height() && y < height_px; ++y) {
    std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride, image.constScanLine(y),
                static_cast<std::size_t>(std::min(image.width(), width_px)) * 4);
  }
  cairo_surface_mark_dirty(surface);
  return picture;
}

void ReplaceStandardPictures(ui::ImageList& list) {
  for (int index = 1; index <= list.Count(); ++index) {
    // The list has no setter for a picture; its images are its own mutable
    // elements, so the picture is swapped where it stands (no notification,
    // nothing moves).
    auto& image = const_cast<ui::ImageList::Image&>(list.At(index));
    if (image.picture && Provided(image.picture)) continue;
    const QIcon icon = StandardIcon(image.key);
    if (icon.isNull()) continue;
    const int width = image.picture ? image.picture->WidthPixels() : list.ImageWidth();
    const int height = image.picture ? image.picture->HeightPixels() : list.ImageHeight();
    image.picture = IconPicture(icon, width, height);
    ProvidedPictures().push_back(image.picture);
  }
}

void ProvideStandardImages(ui::Form& form) {
  for (ui::ImageList* list : form.ControlsOf<ui::ImageList>()) ReplaceStandardPictures(*list);
}

}  // namespace kenvar::gui
