/*
 * Installs the Qt-backed services the forms toolkit runs on for the life of one Desktop object and
 * removes them again in its destructor. The constructor sets the Fusion style and its standard
 * palette and sets the system colour scheme after them. It then installs the loop, screen, fonts,
 * file chooser, help viewer, printer and mouse pointer hook, and creates the presenter last. The
 * destructor takes these down in roughly reverse order and restores the colour scheme captured
 * before the constructor changed anything.
 */
#include "gui/desktop.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStyle>
#include <QStyleFactory>

#include "gui/pdf_printer.h"
#include "gui/presenter.h"
#include "gui/qt_convert.h"
#include "gui/qt_event_loop.h"
#include "gui/qt_file_chooser.h"
#include "gui/qt_help_viewer.h"
#include "gui/qt_text_metrics.h"
#include "platform/help.h"
#include "ui/colors.h"
#include "ui/controls/file_chooser.h"
#include "ui/dialog_services.h"
#include "ui/event_loop.h"
#include "ui/printing.h"
#include "ui/screen.h"

namespace kenvar::gui {
namespace {

// Every stacked override cursor is popped first, so repeated changes never pile up. Only the two
// busy pointers set a new override; any other value leaves the normal cursor.
void FollowMousePointer(int pointer) {
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  if (pointer == ui::mouse_pointer::kHourglass) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (pointer == ui::mouse_pointer::kArrowHourglass) {
    QApplication::setOverrideCursor(Qt::BusyCursor);
  }
}

}  // namespace

Desktop::Desktop(DesktopOptions options)
    : headless_colors_(ui::CurrentSystemColorScheme()),
      loop_(std::make_shared<QtEventLoop>()),
      printer_(std::make_shared<PdfPrinter>(
          options.print_folder.empty() ? FromQString(QDir::currentPath()) : options.print_folder)) {
  // One look on every desktop (and offscreen): the classic dialogs were grey.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // One palette too: the forms' system colours are the style's, so a form
  // looks like the host window beside it (no beige dialogs on grey).
  QApplication::setPalette(QApplication::style()->standardPalette());
  // This follows setPalette, because the existing comment above ties the forms' system colours to
  // the style's palette.
  ui::SetSystemColorScheme(DesktopColorScheme());
  ui::InstallLoop(loop_);
  InstallQtScreen();
  ui::SetSystemFonts({FromQString(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()),
                      FromQString(QFontDatabase::systemFont(QFontDatabase::FixedFont).family())});
  ui::SetFileChooser(std::make_shared<QtFileChooser>(ToQString(options.samples_folder)));
  platform::SetHelpViewer(std::make_shared<QtHelpViewer>());
  ui::InstallPrinter(printer_);
  ui::Screen().on_mouse_pointer_changed = FollowMousePointer;
  // The presenter is created last and destroyed first, so it exists only while every other service
  // is installed.
  presenter_ = std::make_unique<Presenter>();
}

Desktop::~Desktop() {
  presenter_.reset();
  ui::Screen().on_mouse_pointer_changed = nullptr;
  // Pops any override cursor left behind by a busy pointer.
  FollowMousePointer(ui::mouse_pointer::kDefault);
  ui::InstallPrinter(nullptr);
  platform::SetHelpViewer(nullptr);
  ui::SetFileChooser(nullptr);
  ui::SetSystemFonts({});
  // The screen is reset and loses its metrics before the loop is removed.
  ui::Screen().Reset();
  ui::Screen().SetMetrics(nullptr);
  ui::SetSystemColorScheme(headless_colors_);
  ui::InstallLoop(nullptr);
}

}  // namespace kenvar::gui
