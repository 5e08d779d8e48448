#include "report/result_list.h"

#include <array>

#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "pointfiles/point_rows.h"
#include "pointfiles/scan_point_store.h"
#include "ui/controls/list_item.h"
#include "ui/controls/list_view.h"

namespace kenvar::report {
namespace {

using pointfiles::ScanPoints;

constexpr int kPointColumnWidth = 1200;  // twips
constexpr int kValueColumnWidth = 1500;
constexpr int kRowNumberWidth = 6;

constexpr std::array<const char*, 3> kAxisSuffix = {" X", " Y", " Z"};

void AddRow(ui::ListView& list, std::string text, std::string actual, std::string nominal,
            std::string deviation = {}, std::string mark = {}) {
  ui::ListItem& item = list.Add(0, {}, std::move(text));
  item.SetSubItem(1, std::move(actual));
  item.SetSubItem(2, std::move(nominal));
  item.SetSubItem(3, std::move(deviation));
  item.SetSubItem(4, std::move(mark));
}

}  // namespace

double PairDeviation(std::int32_t row) {
  return pointfiles::DeviationAlongTarget(ScanPoints().TargetPoints[row],
                                          ScanPoints().ActualPoints[row]);
}

void SetResultColumns(ui::ListView& list) {
  list.ClearColumns();
  list.AddColumn({}, i18n::LoadResText(i18n::kStrColumnPointNumber), kPointColumnWidth);
  for (const long number : {i18n::kStrColumnActual, i18n::kStrColumnNominal,
                            i18n::kStrColumnDeviation, i18n::kStrColumnOutTol}) {
    list.AddColumn({}, CenterText(i18n::LoadResText(number), kValueWidth), kValueColumnWidth);
  }
}

void FillResultList(ui::ListView& list, std::int32_t pairs, const Tolerances& tolerances,
                    std::string_view linear_format) {
  list.Clear();
  for (std::int32_t pair = 1; pair <= pairs; ++pair) {
    const std::string number = JustText(std::to_string(pair), false, kRowNumberWidth);
    const auto& actual = ScanPoints().ActualPoints[pair];
    const auto& target = ScanPoints().TargetPoints[pair];
    for (int axis = 0; axis < 3; ++axis) {
      AddRow(list, number + kAxisSuffix[static_cast<std::size_t>(axis)],
             RJustStor(actual[axis], linear_format, kValueWidth),
             RJustStor(target[axis], linear_format, kValueWidth));
    }
    const double deviation = PairDeviation(pair);
    const std::string deviation_text = RJustStor(deviation, linear_format, kValueWidth);
    AddRow(list, number + " DS", deviation_text, RJustStor(0, linear_format, kValueWidth),
           deviation_text,
           ToleranceMark(deviation, Excess(deviation, tolerances), tolerances, linear_format));
  }
}

}  // namespace kenvar::report
