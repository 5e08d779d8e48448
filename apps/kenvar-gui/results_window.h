#pragma once
// The Results window of kenvar-gui, opened from the host window's Results
// menu: the stored runs (filtered by part, a date they are at or after, and
// status), the chosen run's characteristics as its report shows them, and
// the trend of the chosen characteristic over the part's runs. It reads the
// results database through the store's queries; a database that cannot be
// opened or read is said in the window, never a crash.

#include <QWidget>
#include <memory>
#include <string>

#include "results_models.h"
#include "store/results_store.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

namespace kenvar::app {

class TrendView;

class ResultsWindow : public QWidget {
  Q_OBJECT

 public:
  // `url` names the database as the store's Connect takes it.
  explicit ResultsWindow(const std::string& url, QWidget* parent = nullptr);
  ~ResultsWindow() override;

  // Lists the runs again, as the filters ask (a run stored meanwhile shows).
  void Reload();

 private:
  // The store over `url`, or what the window says instead.
  void Open(const std::string& url);
  QWidget* FilterRow();
  QTableView* Table(const char* name, QAbstractItemModel* model);
  store::RunFilter Filter() const;
  void ShowRun(const QModelIndex& index);
  void ShowTrend(const QModelIndex& index);
  // Runs a query; a store error goes to the message line.
  template <class Query>
  void Ask(Query query);
  void Say(const std::string& message);

  std::string shown_url_;
  std::unique_ptr<store::ResultsStore> store_;
  RunListModel runs_;
  CharacteristicModel characteristics_;
  std::string run_part_;  // the part of the run whose characteristics show
  QLineEdit* part_ = nullptr;
  QCheckBox* since_on_ = nullptr;
  QDateEdit* since_ = nullptr;
  QComboBox* status_ = nullptr;
  QTableView* run_view_ = nullptr;
  QTableView* characteristic_view_ = nullptr;
  TrendView* trend_ = nullptr;
  QLabel* message_ = nullptr;
};

}  // namespace kenvar::app
