/*
 * Shows the open and save dialogs behind CommonDialog as a non-native QFileDialog. NameFilters and
 * DefaultSuffix turn the legacy "description|patterns|..." filter into Qt name filters and a save
 * extension. StartFolders picks the folder a dialog starts in and remembers, per filter string,
 * the folder last chosen. Choose ties these together and maps the result back to a path and a
 * 1-based filter index, while a ForeignModal guard keeps Kenvar's forms blocked for as long as
 * either dialog is open.
 */
#include "gui/qt_file_chooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include "gui/qt_convert.h"
#include "platform/host_directories.h"
#include "ui/controls/common_dialog.h"
#include "ui/forms_registry.h"

namespace kenvar::gui {
namespace {

QString QtPatterns(const QString& patterns) {
  // Empty patterns are dropped and "*.*" becomes "*", so "*.txt; *.*" gives "*.txt *".
  QStringList list = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (QString& pattern : list) {
    pattern = pattern.trimmed();
    if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
  }
  return list.join(QLatin1Char(' '));
}

// Kenvar's forms refuse input while a file dialog shows.
class ForeignModal {
 public:
  // The push and the pop pair up through the object's lifetime, so every return path, an exception
  // included, releases the block.
  ForeignModal() { ui::Forms().PushForeignModal(); }
  ~ForeignModal() { ui::Forms().PopForeignModal(); }
  ForeignModal(const ForeignModal&) = delete;
  ForeignModal& operator=(const ForeignModal&) = delete;
};

}  // namespace

QStringList NameFilters(const std::string& legacy_filter) {
  const QStringList parts = ToQString(legacy_filter).split(QLatin1Char('|'));
  QStringList filters;
  // Parts go in description and pattern pairs. A trailing unpaired part is dropped, and an empty
  // filter yields no filters.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString patterns = QtPatterns(parts[i + 1]);
    const QString named = QStringLiteral(" (") + patterns + QLatin1Char(')');
    const QString legacy_named = QStringLiteral(" (") + parts[i + 1].trimmed() + QLatin1Char(')');
    // "All (*.*)|*.*" already names its patterns, so " (*.*)" is cut and replaced, giving "All
    // (*)" rather than "All (*.*) (*)".
    if (description.endsWith(legacy_named)) {
      filters.append(description.chopped(legacy_named.size()) + named);
    } else {
      filters.append(description + named);
    }
  }
  return filters;
}

QString DefaultSuffix(const QString& name_filter) {
  const qsizetype open = name_filter.lastIndexOf(QLatin1Char('('));
  // Only the first pattern after the last '(' counts: "Scan (*.csv *.txt)" gives "*.csv", and so
  // "csv".
  const QString first = name_filter.mid(open + 1).section(QLatin1Char(' '), 0, 0);
  const QString suffix = first.mid(2).remove(QLatin1Char(')'));
  // A pattern such as "*" or "*.c*" names no single extension, so no suffix is set.
  if (!first.startsWith(QLatin1String("*.")) || suffix.contains(QLatin1Char('*'))) return {};
  return suffix;
}

namespace {

// The kind of file a dialog is for: its filter (or, without one, "").
std::string KindOf(const ui::FileDialogRequest& request) {
  // Dialogs with the same filter string share one remembered folder, and all dialogs without a
  // filter share the "" entry.
  return request.filter;
}

bool IsHostTemporary(const QString& folder) {
  const QString clean = QDir::cleanPath(folder);
  for (const std::string& temporary :
       {platform::HostTempDirectory(), platform::PrivateTempDirectory()}) {
    const QString host = QDir::cleanPath(ToQString(temporary));
    // An empty temporary path is skipped, so it matches nothing. The '/' keeps a sibling such as
    // "/tmpx" from matching "/tmp".
    if (!host.isEmpty() && (clean == host || clean.startsWith(host + QLatin1Char('/')))) {
      return true;
    }
  }
  return false;
}

}  // namespace

QString StartFolders::For(const ui::FileDialogRequest& request) const {
  if (const auto it = last_.find(KindOf(request)); it != last_.end()) return it->second;
  const QString asked = ToQString(request.init_dir);
  // A requested folder that is missing or temporary is passed over.
  if (!asked.isEmpty() && QDir(asked).exists() && !IsHostTemporary(asked)) return asked;
  const bool targets = ToQString(request.filter).contains(QLatin1String("*.trg"));
  if (targets && !samples_.isEmpty() && QDir(samples_).exists()) return samples_;
  return QDir::homePath();
}

void StartFolders::Used(const ui::FileDialogRequest& request, const QString& chosen_path) {
  // The folder of the chosen file is remembered, not the file itself.
  last_[KindOf(request)] = QFileInfo(chosen_path).absolutePath();
}

ui::FileDialogAnswer QtFileChooser::Choose(const ui::FileDialogRequest& request) {
  // The guard is made first, so Kenvar's forms stay blocked through the refusal message as well as
  // through the dialog.
  ForeignModal modal;
  QWidget* owner = QApplication::activeWindow();
  if (!request.refusal.empty()) {
    QMessageBox::warning(owner, ToQString(request.title), ToQString(request.refusal));
  }
  QFileDialog dialog(owner, ToQString(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The common dialog asks before overwriting itself (flag 2).
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  const bool must_exist = (request.flags & ui::file_dialog_flag::kFileMustExist) != 0;
  dialog.setFileMode(!request.save && must_exist ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
  // With no active window the dialog has no owner and keeps its default modality.
  if (owner != nullptr) dialog.setWindowModality(Qt::WindowModal);
  const QStringList filters = NameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // The request's index is 1-based and clamped: 0 selects the first filter, and 5 among two
    // filters selects the second.
    const int index = std::clamp(request.filter_index, 1, static_cast<int>(filters.size()));
    dialog.selectNameFilter(filters[index - 1]);
  }
  dialog.setDirectory(folders_.For(request));
  if (request.save) {
    // A name typed without an extension takes the chosen format's.
    dialog.setDefaultSuffix(DefaultSuffix(dialog.selectedNameFilter()));
    // The lambda holds the dialog by reference. With the dialog as context, the connection ends
    // when the dialog goes.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& f) { dialog.setDefaultSuffix(DefaultSuffix(f)); });
  }
  if (!request.file_name.empty()) {
    // A file in the host's temporary folder is named, not opened there.
    const QFileInfo file(ToQString(request.file_name));
    // Only the name is kept, so the dialog opens in the start folder rather than in the temporary
    // one.
    dialog.selectFile(IsHostTemporary(file.absolutePath()) ? file.fileName()
                                                           : ToQString(request.file_name));
  }
  // A cancel or an empty selection returns the default answer, and no folder is remembered.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  ui::FileDialogAnswer answer;
  answer.cancelled = false;
  answer.path = FromQString(dialog.selectedFiles().front());
  folders_.Used(request, dialog.selectedFiles().front());
  // indexOf gives -1 when the chosen filter is not in the list, which becomes 0. With no filters
  // the index is 0.
  answer.filter_index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  return answer;
}

bool QtFileChooser::ConfirmOverwrite(const std::string& path) {
  ForeignModal modal;
  const QString text =
      ToQString(path) + QStringLiteral(" already exists.\nDo you want to replace it?");
  // Only an explicit Yes allows the overwrite, so closing the box counts as a no.
  return QMessageBox::question(QApplication::activeWindow(), QStringLiteral("Confirm Save As"),
                               text) == QMessageBox::Yes;
}

}  // namespace kenvar::gui
