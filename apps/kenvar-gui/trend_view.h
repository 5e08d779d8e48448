#pragma once
// The Results window's trend of one characteristic over the stored runs:
// the individuals chart as `kenvar results trend --plot` draws it, and the
// statistics beside it (runs, mean, standard deviation, Cp, Cpk, control
// limits), computed as the command computes them.

#include <QPixmap>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "store/results_store.h"
#include "store/trend_statistics.h"

class QLabel;

namespace kenvar::app {

class TrendView : public QWidget {
  Q_OBJECT

 public:
  explicit TrendView(QWidget* parent = nullptr);

  // The samples oldest first, as the store's Trend gives them; `title`
  // names the characteristic (and its part).
  void Show(const std::string& title, const std::vector<store::TrendSample>& samples);
  void Clear();
  // What the labels show, for the window's users and tests.
  const std::optional<store::TrendStatistics>& Statistics() const { return statistics_; }

 protected:
  // The chart follows the view's size, keeping its proportions.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowChart();
  void ShowStatistics(const store::TrendStatistics& s, int decimals);

  QLabel* chart_ = nullptr;
  QPixmap picture_;  // the chart as drawn, before it is fitted to the view
  std::vector<QLabel*> values_;
  std::optional<store::TrendStatistics> statistics_;
};

}  // namespace kenvar::app
