/*
 * Turns the point store's target and actual rows into compared pairs, then shows them in a list
 * view through a row source. Each pair takes four rows, and row texts are formatted only when the
 * list reads them. ComparedPairs works out every pair first; FillResultList then hands the shared
 * vector to a new ResultRows.
 */
#include "report/result_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <utility>

#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "pointfiles/point_rows.h"
#include "pointfiles/scan_point_store.h"
#include "ui/controls/list_view.h"

namespace kenvar::report {
namespace {

using pointfiles::ScanPoints;

// Column widths in twips; kRowNumberWidth and kValueWidth are character counts.
constexpr int kPointColumnWidth = 1200;  // twips
constexpr int kValueColumnWidth = 1500;
constexpr int kRowNumberWidth = 6;

constexpr std::array<std::string_view, 4> kRowSuffix = {" X", " Y", " Z", " DS"};
constexpr int kRowsPerPair = 4;
constexpr int kDeviationLine = 3;  // the DS row; 0 to 2 are X, Y and Z

// The rows of the compared pairs, four a pair: X, Y and Z of the actual
// point against the target (their deviation and mark cells stay empty),
// then the deviation along the target's direction and its mark, in red when
// it is out of tolerance. A row's texts are made when it is read.
class ResultRows final : public ui::ListRowSource {
 public:
  ResultRows(std::shared_ptr<const std::vector<results::TargetPair>> pairs,
             const Tolerances& tolerances, std::string_view linear_format)
      : pairs_(std::move(pairs)),
        tolerances_(tolerances),
        linear_format_(linear_format),
        zero_text_(Value(0)) {}

  // A list of n pairs has 4n rows; for example, 3 pairs make rows 0 to 11.
  int RowCount() const override { return static_cast<int>(pairs_->size()) * kRowsPerPair; }

  std::string Text(int row, int column) const override {
    const results::TargetPair& pair = PairOf(row);
    const int line = row % kRowsPerPair;
    if (column == 0) return Title(pair.target, line);
    // X, Y and Z rows fill only the actual and nominal columns; columns 3 and 4 give empty text.
    if (line != kDeviationLine) {
      const auto axis = static_cast<std::size_t>(line);
      if (column == 1) return Value(pair.actual[axis]);
      return column == 2 ? Value(pair.nominal[axis]) : std::string();
    }
    switch (column) {
      case 1:
      case 3:
        return Value(pair.deviation);
      // The nominal of a deviation is 0, formatted once in the constructor.
      case 2:
        return zero_text_;
      case 4:
        return ToleranceMark(pair.deviation, pair.excess, tolerances_, linear_format_);
      default:
        return {};
    }
  }

  ui::Color ForeColor(int row) const override {
    // Only the DS row turns red; the X, Y and Z rows of a failing pair keep the window text
    // colour.
    const bool out = row % kRowsPerPair == kDeviationLine && !PairOf(row).InTolerance();
    return out ? ui::colors::kRed : ui::colors::kWindowText;
  }

  ui::ListRow Row(int row) const override {
    ui::ListRow made{Text(row, 0), {}, ForeColor(row)};
    // Sub-items match what Text fills: two for X, Y and Z rows and four for the DS row.
    const int cells = row % kRowsPerPair == kDeviationLine ? 4 : 2;
    for (int column = 1; column <= cells; ++column) made.sub_items.push_back(Text(row, column));
    return made;
  }

 private:
  const results::TargetPair& PairOf(int row) const {
    return (*pairs_)[static_cast<std::size_t>(row / kRowsPerPair)];
  }

  // The pair's number right-aligned in six, then the row's axis.
  static std::string Title(int pair, int line) {
    char digits[16];
    // A 16-character buffer holds any int. Numbers over six digits come out of JustText as
    // "******".
    const auto end = std::to_chars(std::begin(digits), std::end(digits), pair).ptr;
    std::string title = JustText(std::string_view(digits, static_cast<std::size_t>(end - digits)),
                                 false, kRowNumberWidth);
    title.append(kRowSuffix[static_cast<std::size_t>(line)]);
    return title;
  }

  std::string Value(double value) const { return RJustStor(value, linear_format_, kValueWidth); }

  std::shared_ptr<const std::vector<results::TargetPair>> pairs_;
  Tolerances tolerances_;
  std::string linear_format_;
  // The nominal deviation's text, made once because every DS row shows the same value.
  std::string zero_text_;
};

}  // namespace

double PairDeviation(std::int32_t row) {
  // Indexes both arrays with the same row, pairing actual row i with target row i.
  return pointfiles::DeviationAlongTarget(ScanPoints().TargetPoints[row],
                                          ScanPoints().ActualPoints[row]);
}

results::TargetPair ComparedPair(std::int32_t pair, const Tolerances& tolerances) {
  const auto& target = ScanPoints().TargetPoints[pair];
  const auto& actual = ScanPoints().ActualPoints[pair];
  results::TargetPair compared;
  compared.target = pair;
  // The target row gives the nominal point and the direction; the actual row gives only its
  // position.
  compared.nominal = {target[pointfiles::kX], target[pointfiles::kY], target[pointfiles::kZ]};
  compared.direction = {target[pointfiles::kI], target[pointfiles::kJ], target[pointfiles::kK]};
  compared.actual = {actual[pointfiles::kX], actual[pointfiles::kY], actual[pointfiles::kZ]};
  compared.deviation = PairDeviation(pair);
  compared.plus_tol = tolerances.plus;
  compared.minus_tol = tolerances.minus;
  // Tolerances are copied into the pair as given, signs and all, and its excess uses the same
  // tolerances.
  compared.excess = Excess(compared.deviation, tolerances);
  return compared;
}

void SetResultColumns(ui::ListView& list) {
  list.ClearColumns();
  list.AddColumn({}, i18n::LoadResText(i18n::kStrColumnPointNumber), kPointColumnWidth);
  for (const long number : {i18n::kStrColumnActual, i18n::kStrColumnNominal,
                            i18n::kStrColumnDeviation, i18n::kStrColumnOutTol}) {
    // The four value headings are centred within the 12-character cell width; the point-number
    // heading is not.
    list.AddColumn({}, CenterText(i18n::LoadResText(number), kValueWidth), kValueColumnWidth);
  }
}

std::vector<results::TargetPair> ComparedPairs(std::int32_t pairs, const Tolerances& tolerances) {
  std::vector<results::TargetPair> compared;
  // A zero or negative count reserves nothing and the loop does not run, giving an empty list.
  compared.reserve(static_cast<std::size_t>(std::max(pairs, 0)));
  // Pairs are numbered from 1, matching the store's indexing.
  for (std::int32_t pair = 1; pair <= pairs; ++pair) {
    compared.push_back(ComparedPair(pair, tolerances));
  }
  return compared;
}

void FillResultList(ui::ListView& list,
                    std::shared_ptr<const std::vector<results::TargetPair>> pairs,
                    const Tolerances& tolerances, std::string_view linear_format) {
  list.Clear();
  // The row source shares the pair vector, so it stays alive as long as the list holds the source.
  list.AddRows(std::make_shared<ResultRows>(std::move(pairs), tolerances, linear_format));
}

}  // namespace kenvar::report
