#pragma once
// File open and save dialogs for CommonDialog: a Qt file dialog with the
// legacy filter ("Text (*.txt)|*.txt|All (*.*)|*.*"), its 1-based index,
// the initial folder and file, and the flags (an open dialog for a file that
// must exist lists existing files only). While it shows, Kenvar's forms are
// blocked (a foreign modal), never the host's windows.

#include <QString>
#include <QStringList>
#include <string>

#include "ui/controls/file_chooser.h"

namespace kenvar::gui {

// "Text (*.txt)|*.txt|All|*.*" as Qt name filters: "Text (*.txt) (*.txt)", "All (*)".
QStringList NameFilters(const std::string& legacy_filter);

class QtFileChooser : public ui::FileChooser {
 public:
  ui::FileDialogAnswer Choose(const ui::FileDialogRequest& request) override;
  bool ConfirmOverwrite(const std::string& path) override;
};

}  // namespace kenvar::gui
