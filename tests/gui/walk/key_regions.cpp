/*
 * Crops key areas out of a real screen grab of a wizard window and compares them with stored PNG
 * pictures. KeyRegionsOf chooses rectangles from the step's name: the command list's first rows
 * for a "_list_end" step, otherwise the visible page panel's title strip, plus the button row in
 * both cases; a "_report" step gets none. CompareKeyRegions waits for the window to be exposed,
 * repaints it, grabs it and crops each region. With KENVAR_UPDATE_GOLDENS set it stores each crop;
 * otherwise Difference judges each crop against its stored picture, and any crop that fails is
 * written under KENVAR_WALK_OUTPUT.
 */
#include "key_regions.h"

#include <fmt/format.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <QWidget>
#include <cstdlib>
#include <string_view>

namespace kenvar::testing {
namespace {

// Integer division gives 42, the most any one channel may move.
constexpr int kChannelTolerance = 255 / 6;
// For a 100x40 region of 4000 pixels, up to 40 pixels may differ.
constexpr double kDifferentShare = 0.01;
// Widens the button row by 3 pixels on each side before it is clipped to the window.
constexpr int kMargin = 3;
constexpr int kExposeTimeoutMs = 10000;
// The title strip is the top 40 pixels of the visible page panel.
constexpr int kTitleHeight = 40;
constexpr int kReportRows = 6;
constexpr const char* kButtons[] = {"cmdBack", "cmdNext", "cmdCancel", "cmdHelp", "cmdOK"};

// mapTo gives the widget's top-left corner in the window's coordinates.
QRect InWindow(const QWidget& window, const QWidget& widget) {
  return {widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}

QRect ButtonRow(const QWidget& window) {
  QRect row;
  for (const char* name : kButtons) {
    const auto* button = window.findChild<QWidget*>(QString::fromLatin1(name));
    // Uniting the rectangles grows the row to cover every visible button; a button that is missing
    // or hidden is skipped.
    if (button != nullptr && button->isVisible()) row |= InWindow(window, *button);
  }
  return row.adjusted(-kMargin, -kMargin, kMargin, kMargin) & window.rect();
}

// The top of the page panel that shows.
QRect PageTitle(const QWidget& window) {
  // The first visible panel whose name starts with "picAgent(" gives the title. With none visible
  // the result is an empty rectangle, which CompareKeyRegions reports as a failure.
  for (const auto* panel : window.findChildren<QWidget*>()) {
    if (panel->objectName().startsWith(QLatin1String("picAgent(")) && panel->isVisible()) {
      QRect title = InWindow(window, *panel);
      title.setHeight(kTitleHeight);
      return title;
    }
  }
  return {};
}

// The list's header and first rows.
QRect FirstRows(const QWidget& window, const char* list) {
  const auto* tree = window.findChild<QTreeView*>(QString::fromLatin1(list));
  if (tree == nullptr || tree->model()->rowCount() == 0) return {};
  // With 3 rows, last is 2; with 20 rows, last is 5.
  const int last = std::min(kReportRows, tree->model()->rowCount()) - 1;
  const QRect row = tree->visualRect(tree->model()->index(last, 0));
  QRect rows = InWindow(window, *tree);
  // visualRect is in the viewport's coordinates, so it is mapped through the viewport. The top
  // stays at the tree's top, which keeps the header inside the region.
  rows.setBottom(tree->viewport()->mapTo(&window, row.bottomLeft()).y());
  return rows;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

QString StoredPicture(const std::string& name) {
  return QString::fromStdString(std::string(KENVAR_SOURCE_DIR) + "/tests/data/desktop_walk/" +
                                name + ".png");
}

// Creates the output folder on every call, so a failing crop can always be saved.
QString WrittenPicture(const std::string& name) {
  QDir().mkpath(QStringLiteral(KENVAR_WALK_OUTPUT));
  return QString::fromStdString(std::string(KENVAR_WALK_OUTPUT) + "/" + name + ".png");
}

// Alpha is not compared; both images are RGB32.
bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= kChannelTolerance &&
         std::abs(qGreen(a) - qGreen(b)) <= kChannelTolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= kChannelTolerance;
}

// "" when `actual` matches `stored` within the tolerance, else how it differs.
std::string Difference(const QImage& actual, const QImage& stored) {
  // A missing or unreadable stored file loads as a null image.
  if (stored.isNull()) return "no stored picture (KENVAR_UPDATE_GOLDENS=1 stores it)";
  if (actual.size() != stored.size()) {
    return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
           ", stored " + std::to_string(stored.width()) + "x" + std::to_string(stored.height());
  }
  long different = 0;
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      if (!Near(actual.pixel(x, y), stored.pixel(x, y))) ++different;
    }
  }
  const long pixels = static_cast<long>(actual.width()) * actual.height();
  // The allowance is truncated: 4000 pixels allow 40 differing pixels, and 41 fail.
  if (different <= static_cast<long>(kDifferentShare * static_cast<double>(pixels))) return {};
  return std::to_string(different) + " of " + std::to_string(pixels) + " pixels differ";
}

}  // namespace

std::vector<KeyRegion> KeyRegionsOf(QWidget& window, const std::string& step) {
  std::vector<KeyRegion> regions;
  // The report dialog, shown from inside the run's wait, yields no picture
  // there (neither drawn nor from the server): its rows are read instead.
  if (EndsWith(step, "_report")) return regions;
  if (EndsWith(step, "_list_end")) {
    regions.push_back({"list", FirstRows(window, "lvwCommands")});
  } else {
    regions.push_back({"title", PageTitle(window)});
  }
  regions.push_back({"buttons", ButtonRow(window)});
  return regions;
}

std::string CompareKeyRegions(QWidget& window, const std::string& step,
                              const std::vector<KeyRegion>& regions) {
  // A window just shown is mapped by the server a little later.
  if (!QTest::qWaitForWindowExposed(&window, kExposeTimeoutMs)) {
    return step + ": the window did not show on the display\n";
  }
  // Repaint and process events so the grab shows the window's current state.
  window.repaint();
  QApplication::processEvents();
  // Grabbing from the screen captures what the X server shows. Converting to RGB32 makes the grab
  // match the format of the stored pictures.
  const QImage shot =
      window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const bool update = std::getenv("KENVAR_UPDATE_GOLDENS") != nullptr;
  std::string failures;
  for (const KeyRegion& region : regions) {
    const std::string name = step + "_" + region.name;
    // An empty rectangle, such as a missing title or list, is reported and is not cropped.
    if (region.rect.isEmpty()) {
      failures += name + ": the region is not on the window\n";
      continue;
    }
    const QImage actual = shot.copy(region.rect);
    // Update mode stores each crop and compares nothing, so it never reports a difference.
    if (update) {
      QDir().mkpath(QFileInfo(StoredPicture(name)).path());
      if (!actual.save(StoredPicture(name), "PNG")) failures += name + ": cannot be stored\n";
      continue;
    }
    const std::string why =
        Difference(actual, QImage(StoredPicture(name)).convertToFormat(QImage::Format_RGB32));
    if (why.empty()) continue;
    actual.save(WrittenPicture(name), "PNG");
    failures += fmt::format("{}: {}; this run's picture: {}\n", name, why,
                            WrittenPicture(name).toStdString());
  }
  return failures;
}

}  // namespace kenvar::testing
