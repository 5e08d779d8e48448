#include "gui/qt_file_chooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

#include "gui/qt_convert.h"
#include "ui/controls/common_dialog.h"
#include "ui/forms_registry.h"

namespace kenvar::gui {
namespace {

QString QtPatterns(const QString& patterns) {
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
  ForeignModal() { ui::Forms().PushForeignModal(); }
  ~ForeignModal() { ui::Forms().PopForeignModal(); }
  ForeignModal(const ForeignModal&) = delete;
  ForeignModal& operator=(const ForeignModal&) = delete;
};

}  // namespace

QStringList NameFilters(const std::string& legacy_filter) {
  const QStringList parts = ToQString(legacy_filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    filters.append(parts[i].trimmed() + QStringLiteral(" (") + QtPatterns(parts[i + 1]) +
                   QLatin1Char(')'));
  }
  return filters;
}

ui::FileDialogAnswer QtFileChooser::Choose(const ui::FileDialogRequest& request) {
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
  if (owner != nullptr) dialog.setWindowModality(Qt::WindowModal);
  const QStringList filters = NameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = std::clamp(request.filter_index, 1, static_cast<int>(filters.size()));
    dialog.selectNameFilter(filters[index - 1]);
  }
  if (!request.init_dir.empty()) dialog.setDirectory(ToQString(request.init_dir));
  if (!request.file_name.empty()) dialog.selectFile(ToQString(request.file_name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  ui::FileDialogAnswer answer;
  answer.cancelled = false;
  answer.path = FromQString(dialog.selectedFiles().front());
  answer.filter_index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  return answer;
}

bool QtFileChooser::ConfirmOverwrite(const std::string& path) {
  ForeignModal modal;
  const QString text =
      ToQString(path) + QStringLiteral(" already exists.\nDo you want to replace it?");
  return QMessageBox::question(QApplication::activeWindow(), QStringLiteral("Confirm Save As"),
                               text) == QMessageBox::Yes;
}

}  // namespace kenvar::gui
