#pragma once
// File open and save dialogs for CommonDialog: a Qt file dialog with the
// legacy filter ("Text (*.txt)|*.txt|All (*.*)|*.*"), its 1-based index,
// the initial folder and file, and the flags (an open dialog for a file that
// must exist lists existing files only). While it shows, Kenvar's forms are
// blocked (a foreign modal), never the host's windows.

#include <QString>
#include <QStringList>
#include <map>
#include <string>

#include "ui/controls/file_chooser.h"

namespace kenvar::gui {

// "Text|*.txt|All (*.*)|*.*" as Qt name filters: "Text (*.txt)", "All (*)" (a
// description that names its patterns already keeps them once).
QStringList NameFilters(const std::string& legacy_filter);
// The extension a name filter saves with ("Scan (*.csv)" gives "csv"; "" for "*").
QString DefaultSuffix(const QString& name_filter);

// The folder a dialog starts in: the one last used for that kind of file
// (its filter), else the folder the form asks for unless that is one of the
// host's temporary folders, else the samples folder for target files, else
// the user's home.
class StartFolders {
 public:
  explicit StartFolders(QString samples = {}) : samples_(std::move(samples)) {}
  QString For(const ui::FileDialogRequest& request) const;
  void Used(const ui::FileDialogRequest& request, const QString& chosen_path);

 private:
  QString samples_;
  std::map<std::string, QString> last_;
};

class QtFileChooser : public ui::FileChooser {
 public:
  // `samples`: the folder of sample files ("" when there is none).
  explicit QtFileChooser(QString samples = {}) : folders_(std::move(samples)) {}
  ui::FileDialogAnswer Choose(const ui::FileDialogRequest& request) override;
  bool ConfirmOverwrite(const std::string& path) override;

 private:
  StartFolders folders_;
};

}  // namespace kenvar::gui
