#include "gui/list_items_model.h"

#include <QBrush>
#include <algorithm>

#include "gui/icons.h"
#include "gui/qt_convert.h"
#include "ui/colors.h"
#include "ui/controls/list_view.h"

namespace kenvar::gui {

ListItemsModel::ListItemsModel(const ui::ListView& list, QObject* parent)
    : QAbstractTableModel(parent), list_(&list) {
  ReadCounts();
}

void ListItemsModel::ReadCounts() {
  rows_ = list_ == nullptr ? 0 : list_->Count();
  columns_ = list_ == nullptr ? 1 : std::max(1, list_->ColumnCount());
}

// The list does not say which rows moved: the count is put right at the end
// (the header keeps its column widths, which a reset would lose) and the
// rows shown are read again. Announcing every row would cost the tree a
// pass over all of them.
void ListItemsModel::RowsChanged(int first, int last) {
  const int count = list_ == nullptr ? 0 : list_->Count();
  if (count > rows_) {
    beginInsertRows({}, rows_, count - 1);
    rows_ = count;
    endInsertRows();
  } else if (count < rows_) {
    beginRemoveRows({}, count, rows_ - 1);
    rows_ = count;
    endRemoveRows();
  }
  first = std::max(first, 0);
  last = std::min(last, rows_ - 1);
  if (first <= last) emit dataChanged(index(first, 0), index(last, columns_ - 1));
}

void ListItemsModel::ColumnsChanged() {
  if (list_ == nullptr || std::max(1, list_->ColumnCount()) != columns_) return Reset();
  emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

void ListItemsModel::Reset() {
  beginResetModel();
  icons_.clear();
  ReadCounts();
  endResetModel();
}

void ListItemsModel::Release() {
  if (list_ == nullptr) return;
  list_ = nullptr;
  Reset();
}

int ListItemsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int ListItemsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

// Read without making the row's item: painting a list of a source's rows
// formats the rows in view and keeps none of them.
QVariant ListItemsModel::data(const QModelIndex& index, int role) const {
  if (list_ == nullptr || !index.isValid() || index.row() >= list_->Count()) return {};
  const int row = index.row() + 1;
  switch (role) {
    case Qt::DisplayRole:
      return ToQString(list_->RowText(row, index.column()));
    case Qt::DecorationRole: {
      if (index.column() != 0) return {};
      const ui::ListRowLook look = list_->RowLook(row);
      if (look.small_icon.empty()) return {};
      return SmallIcon(look.small_icon);
    }
    case Qt::ForegroundRole: {
      const ui::ListRowLook look = list_->RowLook(row);
      if (look.ghosted && index.column() == 0) return QBrush(Qt::gray);
      if (look.fore_color == ui::colors::kWindowText) return {};
      return QBrush(ToQColor(look.fore_color));
    }
    default:
      return {};
  }
}

QVariant ListItemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (list_ == nullptr || orientation != Qt::Horizontal || role != Qt::DisplayRole ||
      section >= list_->ColumnCount()) {
    return {};
  }
  return ToQString(list_->Column(section + 1).text);
}

const QIcon& ListItemsModel::SmallIcon(const std::string& key) const {
  auto found = icons_.find(key);
  if (found == icons_.end())
    found = icons_.emplace(key, IconForKey(key, list_->SmallIcons())).first;
  return found->second;
}

}  // namespace kenvar::gui
