/*
 * Builds a file URL for a help request, with the topic as its fragment, and hands it to the
 * opener. When nothing can open it, the operator is told so.
 */
#include "gui/qt_help_viewer.h"

#include <QDesktopServices>
#include <QMessageBox>

#include "gui/qt_convert.h"

namespace kenvar::gui {

QUrl HelpUrl(const platform::HelpRequest& request) {
  QUrl url = QUrl::fromLocalFile(ToQString(request.file));
  // Context 12 gives the fragment "ctx12", and context 0 opens the file with no fragment.
  if (request.context != 0) url.setFragment(QStringLiteral("ctx%1").arg(request.context));
  return url;
}

QtHelpViewer::QtHelpViewer(Opener opener) : opener_(std::move(opener)) {
  // An empty opener is replaced, so ShowContext can always call it.
  if (!opener_) opener_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

void QtHelpViewer::ShowContext(const platform::HelpRequest& request) {
  // With no file, nothing opens and no message shows.
  if (request.file.empty()) return;
  const QUrl url = HelpUrl(request);
  if (opener_(url)) return;
  // The operator asked for help: say why none shows rather than nothing.
  QMessageBox box(QMessageBox::Information, QStringLiteral("Help"),
                  QStringLiteral("No program on this computer can show the help file:\n%1\n\n"
                                 "Install a web browser, or open the file with one.")
                      .arg(ToQString(request.file)),
                  QMessageBox::Ok);
  // A fixed object name lets the box be found by name.
  box.setObjectName(QStringLiteral("noHelpViewer"));
  box.exec();
}

}  // namespace kenvar::gui
