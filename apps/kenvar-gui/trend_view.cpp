/*
 * Builds the trend panel: a label holding the chart and a form of seven labels for the statistics.
 * Show computes the statistics from the samples' deviations and the latest run's tolerance,
 * renders the chart as a PNG with its mean and control limits, scales it into the label, fills the
 * number labels and keeps the statistics. Clear empties all of it. The kept picture is fitted
 * again on every resize, but only while statistics are held.
 */
#include "trend_view.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <array>

#include "platform/number_format.h"
#include "ui/trend_chart.h"

namespace kenvar::app {
namespace {

// The statistics' names, and the object names of the labels showing them.
constexpr std::array<std::pair<const char*, const char*>, 7> kRows = {{
    {"Runs", "trendRuns"},
    {"Mean", "trendMean"},
    {"Standard deviation", "trendStandardDeviation"},
    {"Cp", "trendCp"},
    {"Cpk", "trendCpk"},
    {"Lower control limit", "trendLowerControlLimit"},
    {"Upper control limit", "trendUpperControlLimit"},
}};

// An absent statistic shows as a dash; otherwise it is printed with `decimals` places and '.' as
// the decimal point.
QString Number(const std::optional<double>& value, int decimals) {
  if (!value) return QStringLiteral("-");
  return QString::fromStdString(platform::FormatNumber(
      *value, platform::DecimalFormat(static_cast<std::int16_t>(decimals)), '.'));
}

// Show calls this only with at least one sample, which samples.back() needs.
ui::TrendChart ChartOf(const std::string& title, const std::vector<store::TrendSample>& samples) {
  // The limits are the latest run's: the tolerance the part is judged by now.
  ui::TrendChart chart{title, {}, {}, samples.back().lower_tol, samples.back().upper_tol};
  // values and pass stay parallel, one entry each per sample, oldest first.
  for (const auto& sample : samples) {
    chart.values.push_back(sample.deviation);
    chart.pass.push_back(sample.pass);
  }
  return chart;
}

}  // namespace

TrendView::TrendView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  chart_ = new QLabel;
  chart_->setObjectName(QStringLiteral("trendChart"));
  chart_->setAlignment(Qt::AlignCenter);
  chart_->setMinimumSize(450, 250);
  // The Ignored policy lets the label shrink below its pixmap, so a smaller view scales the chart
  // down instead of holding the window at the pixmap's size.
  chart_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  layout->addWidget(chart_, 1);
  auto* numbers = new QFormLayout;
  for (const auto& [name, object] : kRows) {
    auto* value = new QLabel;
    value->setObjectName(QString::fromUtf8(object));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    numbers->addRow(QString::fromUtf8(name), value);
    // values_ keeps kRows' order, which ShowStatistics relies on when it fills the labels by
    // index.
    values_.push_back(value);
  }
  layout->addLayout(numbers);
  // The view starts with the prompt and empty numbers.
  Clear();
}

void TrendView::Show(const std::string& title, const std::vector<store::TrendSample>& samples) {
  if (samples.empty()) return Clear();
  ui::TrendChart chart = ChartOf(title, samples);
  const auto statistics = store::ComputeTrendStatistics(chart.values, chart.lower, chart.upper);
  chart.mean = statistics.mean;
  chart.lower_control_limit = statistics.lower_control_limit;
  chart.upper_control_limit = statistics.upper_control_limit;
  // Reset first so that a failed render leaves a null picture, and ShowChart then shows the
  // message instead of the previous chart.
  picture_ = QPixmap();
  const auto png = ui::RenderTrendChart(chart, ui::ChartFormat::kPng);
  if (png) {
    picture_.loadFromData(reinterpret_cast<const uchar*>(png->data()),
                          static_cast<uint>(png->size()), "PNG");
  }
  ShowChart();
  ShowStatistics(statistics, samples.back().decimals);
  statistics_ = statistics;
}

void TrendView::ShowChart() {
  if (picture_.isNull()) {
    chart_->setText(QStringLiteral("The chart could not be drawn."));
    return;
  }
  // Scaled from the stored full picture, not from the label's current pixmap, so repeated resizes
  // do not blur it.
  chart_->setPixmap(picture_.scaled(chart_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TrendView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (statistics_) ShowChart();
}

void TrendView::ShowStatistics(const store::TrendStatistics& s, int decimals) {
  // E.g. decimals 3 prints the mean, deviation and limits with 5 places; Cp and Cpk always get 2.
  const int more = decimals + 2;  // a spread finer than a printed digit still shows
  const std::array<QString, kRows.size()> shown = {QString::number(s.count),
                                                   Number(s.mean, more),
                                                   Number(s.standard_deviation, more),
                                                   Number(s.cp, 2),
                                                   Number(s.cpk, 2),
                                                   Number(s.lower_control_limit, more),
                                                   Number(s.upper_control_limit, more)};
  // shown and values_ both have kRows.size() entries in the same order.
  for (std::size_t i = 0; i < shown.size(); ++i) values_[i]->setText(shown[i]);
}

void TrendView::Clear() {
  statistics_.reset();
  picture_ = QPixmap();
  chart_->clear();
  chart_->setText(QStringLiteral("Choose a characteristic to see its trend."));
  for (auto* value : values_) value->clear();
}

}  // namespace kenvar::app
