/*
 * Builds the Results window and wires its three views into a chain. Any filter edit calls Reload,
 * which clears the characteristics and trend and lists the runs again. Choosing a run row loads
 * that run into the characteristic model, and choosing a characteristic shows its trend over the
 * run's part. Every store query goes through Ask, which skips the query without an open store,
 * clears the message line on success and writes any StoreError there. The store is opened once, in
 * the constructor; if the open fails, store_ stays null, every later query is skipped and the
 * message stays.
 */
#include "results_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "store/database_location.h"
#include "trend_view.h"

namespace kenvar::app {

ResultsWindow::ResultsWindow(const std::string& url, QWidget* parent)
    : QWidget(parent, Qt::Window), shown_url_(store::UrlForMessages(url)) {
  setObjectName(QStringLiteral("resultsWindow"));
  setWindowTitle(QStringLiteral("Results"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FilterRow());
  auto* split = new QSplitter(Qt::Vertical);
  run_view_ = Table("runs", &runs_);
  characteristic_view_ = Table("characteristics", &characteristics_);
  trend_ = new TrendView;
  split->addWidget(run_view_);
  split->addWidget(characteristic_view_);
  split->addWidget(trend_);
  layout->addWidget(split, 1);
  message_ = new QLabel;
  message_->setObjectName(QStringLiteral("resultsMessage"));
  message_->setWordWrap(true);
  layout->addWidget(message_);
  // A view has a selection model only once Table has set its model, so these connections must come
  // after Table.
  QObject::connect(run_view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex& current) { ShowRun(current); });
  QObject::connect(characteristic_view_->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this](const QModelIndex& current) { ShowTrend(current); });
  resize(900, 800);
  // Opened last, because Reload reads the filter widgets and resets models that the views already
  // show.
  Open(url);
}

void ResultsWindow::Open(const std::string& url) {
  // An empty url opens no store and says kNoDataFolder instead.
  if (url.empty()) return Say(store::kNoDataFolder);
  try {
    store_ = store::ResultsStore::Open(url);
  } catch (const store::StoreError& e) {
    return Say("cannot open the results database " + shown_url_ + ": " + e.what());
  }
  Reload();
}

ResultsWindow::~ResultsWindow() = default;

QWidget* ResultsWindow::FilterRow() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  part_ = new QLineEdit;
  part_->setObjectName(QStringLiteral("partFilter"));
  part_->setPlaceholderText(QStringLiteral("every part"));
  since_on_ = new QCheckBox(QStringLiteral("Since"));
  since_on_->setObjectName(QStringLiteral("sinceFilterOn"));
  // Starts at today's date, but it only filters while "Since" is checked.
  since_ = new QDateEdit(QDate::currentDate());
  since_->setObjectName(QStringLiteral("sinceFilter"));
  since_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  since_->setCalendarPopup(true);
  status_ = new QComboBox;
  status_->setObjectName(QStringLiteral("statusFilter"));
  // The item order matters: Filter reads index 0 as no status filter, 1 as pass and 2 as fail.
  status_->addItems(
      {QStringLiteral("pass and fail"), QStringLiteral("pass"), QStringLiteral("fail")});
  layout->addWidget(new QLabel(QStringLiteral("Part")));
  layout->addWidget(part_, 1);
  layout->addWidget(since_on_);
  layout->addWidget(since_);
  layout->addWidget(new QLabel(QStringLiteral("Status")));
  layout->addWidget(status_);
  const auto reload = [this] { Reload(); };
  // The part box reloads on editingFinished (Enter or leaving the box), not on each keystroke; the
  // other filters reload on every change.
  QObject::connect(part_, &QLineEdit::editingFinished, this, reload);
  QObject::connect(since_on_, &QCheckBox::toggled, this, reload);
  QObject::connect(since_, &QDateEdit::dateChanged, this, reload);
  QObject::connect(status_, &QComboBox::currentIndexChanged, this, reload);
  return row;
}

QTableView* ResultsWindow::Table(const char* name, QAbstractItemModel* model) {
  auto* view = new QTableView;
  view->setObjectName(QString::fromUtf8(name));
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->verticalHeader()->hide();
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view->horizontalHeader()->setStretchLastSection(true);
  return view;
}

store::RunFilter ResultsWindow::Filter() const {
  store::RunFilter filter;
  const std::string part = part_->text().trimmed().toStdString();
  // Spaces are trimmed, so a blank box leaves the part unfiltered.
  if (!part.empty()) filter.part = part;
  if (since_on_->isChecked()) {
    // Sent in the same yyyy-MM-dd form the date box displays.
    filter.since = since_->date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  }
  // Index 0 leaves pass unset; index 1 gives true and index 2 gives false.
  if (status_->currentIndex() > 0) filter.pass = status_->currentIndex() == 1;
  return filter;
}

template <class Query>
void ResultsWindow::Ask(Query query) {
  if (!store_) return;
  try {
    query(*store_);
    // A successful query clears the message line, so an earlier read error does not linger.
    Say("");
  } catch (const store::StoreError& e) {
    Say("the results database " + shown_url_ + " could not be read: " + e.what());
  }
}

void ResultsWindow::Reload() {
  // Cleared first, because the run they came from may not be in the new list.
  characteristics_.Clear();
  trend_->Clear();
  Ask([this](store::ResultsStore& store) { runs_.Reset(store.List(Filter())); });
}

void ResultsWindow::ShowRun(const QModelIndex& index) {
  trend_->Clear();
  // No current run means no characteristics, and so no trend.
  if (!index.isValid()) return characteristics_.Clear();
  const std::string id = runs_.Run(index.row()).id;
  // `id` is captured by reference, which holds because Ask runs the query before it returns.
  Ask([this, &id](store::ResultsStore& store) {
    const auto run = store.Load(id);
    // A listed run that no longer loads shows an empty characteristic list.
    if (!run) return characteristics_.Clear();
    // Set only when a run loads; ShowTrend pairs it with the characteristic's name.
    run_part_ = run->run.part;
    characteristics_.Reset(*run);
  });
}

void ResultsWindow::ShowTrend(const QModelIndex& index) {
  if (!index.isValid()) return trend_->Clear();
  const std::string name = characteristics_.At(index.row()).name;
  Ask([this, &name](store::ResultsStore& store) {
    // The title reads, for example, "Diameter of P1" for characteristic Diameter on part P1.
    trend_->Show(name + " of " + run_part_, store.Trend(name, run_part_, std::nullopt));
  });
}

void ResultsWindow::Say(const std::string& message) {
  message_->setText(QString::fromStdString(message));
  // Hidden when empty, so the line takes no space.
  message_->setVisible(!message.empty());
}

}  // namespace kenvar::app
