#pragma once
// The Results window's lists as Qt models, so a view shows only the rows on
// screen however many runs are stored: the runs (newest last, as the store
// lists them) and one run's characteristics in the columns of
// `kenvar results show`.

#include <QAbstractTableModel>
#include <vector>

#include "results/characteristics.h"
#include "store/results_store.h"

namespace kenvar::app {

class RunListModel : public QAbstractTableModel {
 public:
  void Reset(std::vector<store::RunSummary> runs);
  const store::RunSummary& Run(int row) const { return runs_.at(static_cast<std::size_t>(row)); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<store::RunSummary> runs_;
};

class CharacteristicModel : public QAbstractTableModel {
 public:
  // `run`'s characteristics, numbers with the decimals its report used.
  void Reset(const results::RunResults& run);
  void Clear();
  const results::Characteristic& At(int row) const {
    return characteristics_.at(static_cast<std::size_t>(row));
  }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<results::Characteristic> characteristics_;
  int decimals_ = 4;
  int angular_decimals_ = 4;
};

}  // namespace kenvar::app
