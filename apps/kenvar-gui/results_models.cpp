/*
 * Supplies Qt table models for the run list and for one run's characteristics. Each model holds
 * its rows as a vector that is replaced whole between beginResetModel and endResetModel, so views
 * discard their rows and ask for rowCount and data again. Column titles come from two fixed arrays
 * whose sizes give columnCount, and cell text is built on each request by RunCell and
 * CharacteristicCell in the same column order as those arrays. Both models are flat: a valid
 * parent has no rows and no columns.
 */
#include "results_models.h"

#include <array>

#include "platform/number_format.h"

namespace kenvar::app {
namespace {

constexpr std::array kRunColumns = {"Run", "Time", "Status", "Kind", "Part", "Operator", "Machine"};
constexpr std::array kCharacteristicColumns = {"Characteristic", "Nominal",   "Actual", "Deviation",
                                               "Lower tol",      "Upper tol", "Status"};

template <std::size_t N>
QVariant Header(const std::array<const char*, N>& columns, int section, Qt::Orientation orientation,
                int role) {
  // Only horizontal display-role headers get text; row headers and other roles get an empty
  // QVariant.
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  if (section < 0 || section >= static_cast<int>(N)) return {};
  return QString::fromUtf8(columns[static_cast<std::size_t>(section)]);
}

QString Number(const std::optional<double>& value, int decimals) {
  // A missing value shows as an empty cell rather than 0.
  if (!value) return {};
  // `decimals` is narrowed to int16 for DecimalFormat, and '.' is always passed as the separator.
  return QString::fromStdString(platform::FormatNumber(
      *value, platform::DecimalFormat(static_cast<std::int16_t>(decimals)), '.'));
}

QString RunCell(const store::RunSummary& run, int column) {
  const std::array<std::string, kRunColumns.size()> cells = {
      run.id,          run.time,   results::StatusText(run.pass), run.kind, run.part,
      run.operator_id, run.machine};
  // at() throws std::out_of_range for a column outside 0 to 6, rather than reading past the array.
  return QString::fromStdString(cells.at(static_cast<std::size_t>(column)));
}

QString CharacteristicCell(const results::Characteristic& c, int column, int decimals) {
  switch (column) {
    case 0:
      return QString::fromStdString(c.name);
    case 1:
      return Number(c.nominal, decimals);
    case 2:
      return Number(c.actual, decimals);
    case 3:
      return Number(c.deviation, decimals);
    case 4:
      return Number(c.lower_tol, decimals);
    case 5:
      return Number(c.upper_tol, decimals);
    default:
      // Column 6, and any column past it, shows the pass or fail text.
      return QString::fromUtf8(results::StatusText(c.pass));
  }
}

bool IsNumberColumn(int column) {
  // Nominal through upper tolerance: the numeric columns, right-aligned by data().
  return column >= 1 && column <= 5;
}

}  // namespace

void RunListModel::Reset(std::vector<store::RunSummary> runs) {
  beginResetModel();
  runs_ = std::move(runs);
  endResetModel();
}

int RunListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(runs_.size());
}

int RunListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kRunColumns.size());
}

QVariant RunListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  return RunCell(Run(index.row()), index.column());
}

QVariant RunListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return Header(kRunColumns, section, orientation, role);
}

void CharacteristicModel::Reset(const results::RunResults& run) {
  beginResetModel();
  // The decimals come from the run itself, so the numbers show the precision its report used.
  characteristics_ = results::Characteristics(run);
  decimals_ = run.run.decimals;
  angular_decimals_ = run.run.angular_decimals;
  endResetModel();
}

void CharacteristicModel::Clear() {
  beginResetModel();
  // decimals_ keep the last run's values; with no rows they are never used.
  characteristics_.clear();
  endResetModel();
}

int CharacteristicModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(characteristics_.size());
}

int CharacteristicModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kCharacteristicColumns.size());
}

QVariant CharacteristicModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Answered before the DisplayRole test because alignment is its own role; the name and status
  // columns keep the view's default alignment.
  if (role == Qt::TextAlignmentRole && IsNumberColumn(index.column())) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  const auto& c = At(index.row());
  // An angular characteristic uses angular_decimals_: with decimals 4 and angular 2, a length
  // shows four places and an angle two.
  return CharacteristicCell(c, index.column(), c.angular ? angular_decimals_ : decimals_);
}

QVariant CharacteristicModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return Header(kCharacteristicColumns, section, orientation, role);
}

}  // namespace kenvar::app
