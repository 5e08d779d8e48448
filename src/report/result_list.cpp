#include "report/result_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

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

constexpr std::array<std::string_view, 3> kAxisSuffix = {" X", " Y", " Z"};
constexpr int kRowsPerPair = 4;

// Row `line` (0 to 3) of pair `pair`: X, Y and Z of the actual point
// against the target (their deviation and mark cells stay empty), then the
// deviation along the target's direction and its mark, in red when it is
// out of tolerance.
ui::ListRow ResultRow(std::int32_t pair, int line, const Tolerances& tolerances,
                      std::string_view linear_format, const std::string& zero_text) {
  char digits[16];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), pair).ptr;
  ui::ListRow row{JustText(std::string_view(digits, static_cast<std::size_t>(end - digits)), false,
                           kRowNumberWidth),
                  {}};
  if (line < static_cast<int>(kAxisSuffix.size())) {
    const auto axis = static_cast<std::size_t>(line);
    row.text.append(kAxisSuffix[axis]);
    row.sub_items = {RJustStor(ScanPoints().ActualPoints[pair][axis], linear_format, kValueWidth),
                     RJustStor(ScanPoints().TargetPoints[pair][axis], linear_format, kValueWidth)};
    return row;
  }
  row.text.append(" DS");
  const results::TargetPair compared = ComparedPair(pair, tolerances);
  std::string deviation_text = RJustStor(compared.deviation, linear_format, kValueWidth);
  std::string mark = ToleranceMark(compared.deviation, compared.excess, tolerances, linear_format);
  row.sub_items = {deviation_text, zero_text, std::move(deviation_text), std::move(mark)};
  if (!compared.InTolerance()) row.fore_color = ui::colors::kRed;
  return row;
}

}  // namespace

double PairDeviation(std::int32_t row) {
  return pointfiles::DeviationAlongTarget(ScanPoints().TargetPoints[row],
                                          ScanPoints().ActualPoints[row]);
}

results::TargetPair ComparedPair(std::int32_t pair, const Tolerances& tolerances) {
  const auto& target = ScanPoints().TargetPoints[pair];
  const auto& actual = ScanPoints().ActualPoints[pair];
  results::TargetPair compared;
  compared.target = pair;
  compared.nominal = {target[pointfiles::kX], target[pointfiles::kY], target[pointfiles::kZ]};
  compared.direction = {target[pointfiles::kI], target[pointfiles::kJ], target[pointfiles::kK]};
  compared.actual = {actual[pointfiles::kX], actual[pointfiles::kY], actual[pointfiles::kZ]};
  compared.deviation = PairDeviation(pair);
  compared.plus_tol = tolerances.plus;
  compared.minus_tol = tolerances.minus;
  compared.excess = Excess(compared.deviation, tolerances);
  return compared;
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
  const std::string zero_text = RJustStor(0, linear_format, kValueWidth);
  list.AddRows(std::max(pairs, 0) * kRowsPerPair, [&](int row) {
    return ResultRow(row / kRowsPerPair + 1, row % kRowsPerPair, tolerances, linear_format,
                     zero_text);
  });
}

}  // namespace kenvar::report
