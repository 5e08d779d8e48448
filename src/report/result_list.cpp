#include "report/result_list.h"

#include <array>
#include <charconv>
#include <iterator>
#include <vector>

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

// The pair's number right-aligned in its width, followed by `suffix`.
std::string RowText(std::string_view number, std::string_view suffix) {
  std::string text = JustText(number, false, kRowNumberWidth);
  text.append(suffix);
  return text;
}

// The four rows of pair `pair`: X, Y and Z of the actual point against the
// target, then the deviation along the target's direction and its mark.
void AddPairRows(std::vector<ui::ListRow>& rows, std::int32_t pair, const Tolerances& tolerances,
                 std::string_view linear_format, const std::string& zero_text) {
  char digits[16];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), pair).ptr;
  const std::string_view number(digits, static_cast<std::size_t>(end - digits));
  const auto& actual = ScanPoints().ActualPoints[pair];
  const auto& target = ScanPoints().TargetPoints[pair];
  for (std::size_t axis = 0; axis < kAxisSuffix.size(); ++axis) {
    rows.push_back({RowText(number, kAxisSuffix[axis]),
                    {RJustStor(actual[axis], linear_format, kValueWidth),
                     RJustStor(target[axis], linear_format, kValueWidth),
                     {},
                     {}}});
  }
  const double deviation = PairDeviation(pair);
  std::string deviation_text = RJustStor(deviation, linear_format, kValueWidth);
  std::string mark =
      ToleranceMark(deviation, Excess(deviation, tolerances), tolerances, linear_format);
  rows.push_back({RowText(number, " DS"),
                  {deviation_text, zero_text, std::move(deviation_text), std::move(mark)}});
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
  const std::string zero_text = RJustStor(0, linear_format, kValueWidth);
  std::vector<ui::ListRow> rows;
  rows.reserve(static_cast<std::size_t>(pairs > 0 ? pairs : 0) * 4);
  for (std::int32_t pair = 1; pair <= pairs; ++pair) {
    AddPairRows(rows, pair, tolerances, linear_format, zero_text);
  }
  list.AddRows(std::move(rows));
}

}  // namespace kenvar::report
