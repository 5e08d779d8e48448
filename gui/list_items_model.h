#pragma once
// ListItemsModel: Qt's item model over a toolkit list view. The tree shows
// the model's rows as it paints them, reading each visible row from the
// list, so a list of 400k rows costs no Qt object per row: a change to the
// rows is announced as a change of every row's data (the view repaints only
// what it shows).

#include <QAbstractTableModel>
#include <QIcon>
#include <string>
#include <unordered_map>

namespace kenvar::ui {
class ListView;
}  // namespace kenvar::ui

namespace kenvar::gui {

class ListItemsModel : public QAbstractTableModel {
 public:
  ListItemsModel(const ui::ListView& list, QObject* parent);

  // The list's rows changed (added, removed, sorted or edited).
  void RowsChanged();
  // The list's columns or its image list changed: everything is read again.
  void Reset();
  // The list is gone (its form unloaded, the control removed): no row is
  // read from it again and the model shows nothing.
  void Release();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void ReadCounts();
  const QIcon& SmallIcon(const std::string& key) const;

  const ui::ListView* list_;
  int rows_ = 0;
  int columns_ = 1;
  mutable std::unordered_map<std::string, QIcon> icons_;  // by image key
};

}  // namespace kenvar::gui
