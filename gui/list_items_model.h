#pragma once
// ListItemsModel: Qt's item model over a toolkit list view. The tree shows
// the model's rows as it paints them, reading each visible row from the
// list, so a list of 400k rows costs no Qt object per row, and a change to
// the rows costs only what the view shows.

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

  // The list's rows changed (added, removed, sorted or edited): rows added
  // or removed are announced at the end, and rows `first` to `last` (those
  // a view shows; the others are read when they come into view) as changed.
  void RowsChanged(int first, int last);
  // The list's columns changed: their titles are read again, and when
  // their number changed, everything.
  void ColumnsChanged();
  // The list's image lists changed: the rows' icons are looked up again
  // when they are drawn next.
  void ForgetIcons() { icons_.clear(); }
  // The list is gone (its form unloaded, the control removed): no row is
  // read from it again and the model shows nothing.
  void Release();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void Reset();
  void ReadCounts();
  const QIcon& SmallIcon(const std::string& key) const;

  const ui::ListView* list_;
  int rows_ = 0;
  int columns_ = 1;
  mutable std::unordered_map<std::string, QIcon> icons_;  // by image key
};

}  // namespace kenvar::gui
