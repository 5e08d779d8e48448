// "Results…": the Results window over the database the runs are stored in
// (results_window.h), listing a run stored while it is open.
// "Export results…": the last finished run's results written where the
// operator chooses, in the format of the file's extension. The results stay
// after the run's report has closed; a file that holds no results of that
// format is replaced only when the operator says so. Each finished run is
// also stored in the results database (store/run_storage.h), opened when the
// first run finishes.
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "host_window.h"
#include "results/last_results.h"
#include "results/results_file.h"
#include "results_window.h"
#include "store/database_location.h"
#include "store/run_storage.h"

namespace kenvar::app {

void HostWindow::StoreFinishedRun() {
  const auto& finished = results::LastResults();
  if (!finished || finished->run.id == stored_run_) return;
  stored_run_ = finished->run.id;
  if (!storage_) storage_ = std::make_unique<store::RunStorage>(std::nullopt);
  const std::string why = storage_->Store(*finished);
  AppendConsole(why.empty()
                    ? "results stored in " + storage_->ShownUrl()
                    : "the results were not stored in " + storage_->ShownUrl() + ": " + why);
  if (results_window_ && results_window_->isVisible()) results_window_->Reload();
}

void HostWindow::AddResultsMenu() {
  QMenu* menu = menuBar()->addMenu(QStringLiteral("&Results"));
  QAction* show = menu->addAction(QStringLiteral("&Results…"));
  show->setObjectName(QStringLiteral("showResults"));
  QObject::connect(show, &QAction::triggered, this, [this] { ShowResults(); });
  export_results_ = menu->addAction(QStringLiteral("&Export results…"));
  export_results_->setObjectName(QStringLiteral("exportResults"));
  export_results_->setEnabled(false);
  QObject::connect(export_results_, &QAction::triggered, this, [this] { ExportResults(); });
}

ResultsWindow& HostWindow::ShowResults() {
  if (!results_window_) {
    results_window_ = new ResultsWindow(store::ChosenDatabaseUrl(std::nullopt), this);
  } else {
    results_window_->Reload();
  }
  results_window_->show();
  results_window_->raise();
  return *results_window_;
}

namespace {

// The operator's answer to replacing the existing `file`.
bool ReplaceAsked(QWidget* owner, const QString& file, results::ExistingFile existing) {
  const QString what = existing == results::ExistingFile::kOtherKind
                           ? QStringLiteral(" and holds no results of that format")
                           : QString();
  return QMessageBox::question(
             owner, QStringLiteral("Export results"),
             QStringLiteral("%1 already exists%2.\nDo you want to replace it?").arg(file, what)) ==
         QMessageBox::Yes;
}

}  // namespace

void HostWindow::ExportResults() {
  const auto& finished = results::LastResults();
  if (!finished) return;
  // The file dialog names the file; the one question about an existing file
  // is asked here, where what the file holds is known.
  const QString chosen = QFileDialog::getSaveFileName(
      this, QStringLiteral("Export results"), QString(),
      QStringLiteral("QIF 3.0 results (*.qif);;CSV for SPC (*.csv);;JSON (*.json)"), nullptr,
      QFileDialog::DontConfirmOverwrite);
  if (chosen.isEmpty()) return;
  const std::string path = chosen.toStdString();
  const auto format = results::FormatOfPath(path);
  if (!format) {
    QMessageBox::warning(this, QStringLiteral("Export results"),
                         QStringLiteral("Name the file .qif, .csv or .json."));
    return;
  }
  const auto existing = results::ExistingFileAt(path, *format);
  if (existing != results::ExistingFile::kNone && !ReplaceAsked(this, chosen, existing)) return;
  const bool replace_other = existing == results::ExistingFile::kOtherKind;
  const std::string error = results::WriteResultsFile(path, *finished, replace_other);
  if (!error.empty()) {
    QMessageBox::warning(this, QStringLiteral("Export results"), QString::fromStdString(error));
    return;
  }
  AppendConsole("results written to " + path);
}

}  // namespace kenvar::app
