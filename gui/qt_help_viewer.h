#pragma once
// The help viewer of the desktop: opens the help file at its topic in the
// desktop's viewer (file:///.../QNENU.html#ctx12). The opener is pluggable
// so tests see the address without starting a browser.

#include <QUrl>
#include <functional>

#include "platform/help.h"

namespace kenvar::gui {

// The address of a help request: the file, with "#ctx<N>" for a topic.
QUrl HelpUrl(const platform::HelpRequest& request);

class QtHelpViewer : public platform::HelpViewer {
 public:
  using Opener = std::function<bool(const QUrl&)>;
  // Without an opener the desktop's (QDesktopServices) is used.
  explicit QtHelpViewer(Opener opener = {});
  void ShowContext(const platform::HelpRequest& request) override;

 private:
  Opener opener_;
};

}  // namespace kenvar::gui
