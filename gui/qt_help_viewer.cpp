#include "gui/qt_help_viewer.h"

#include <QDesktopServices>
#include <QtGlobal>

#include "gui/qt_convert.h"

namespace kenvar::gui {

QUrl HelpUrl(const platform::HelpRequest& request) {
  QUrl url = QUrl::fromLocalFile(ToQString(request.file));
  if (request.context != 0) url.setFragment(QStringLiteral("ctx%1").arg(request.context));
  return url;
}

QtHelpViewer::QtHelpViewer(Opener opener) : opener_(std::move(opener)) {
  if (!opener_) opener_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

void QtHelpViewer::ShowContext(const platform::HelpRequest& request) {
  if (request.file.empty()) return;
  const QUrl url = HelpUrl(request);
  if (!opener_(url)) qWarning("kenvar: no viewer could open %s", qPrintable(url.toString()));
}

}  // namespace kenvar::gui
