/*
 * Flattens a run's results into one list of characteristics, the compared pairs first and then the
 * rows of any feature, and decides the run's overall pass or fail.
 */
#include "results/characteristics.h"

#include <fmt/format.h>

#include <algorithm>

namespace kenvar::results {

std::vector<Characteristic> Characteristics(const RunResults& results) {
  std::vector<Characteristic> list;
  list.reserve(results.pairs.size() + (results.feature ? results.feature->rows.size() : 0));
  for (const TargetPair& pair : results.pairs) {
    // A pair is shown as a deviation: nominal 0 and actual equal to its deviation, with the minus
    // tolerance negated as the lower limit.
    list.push_back({fmt::format("{} DS", pair.target), 0.0, pair.deviation, pair.deviation,
                    -pair.minus_tol, pair.plus_tol, pair.InTolerance(), false});
  }
  if (results.feature) {
    for (const FeatureRow& row : results.feature->rows) {
      Characteristic c{results.feature->name + " " + row.row,
                       std::nullopt,
                       std::nullopt,
                       row.deviation,
                       -row.minus_tol,
                       row.plus_tol,
                       row.InTolerance(),
                       row.angular};
      if (!row.tolerance_only) {
        c.nominal = row.nominal;
        c.actual = row.actual;
      } else {
        c.lower_tol = 0;
      }
      list.push_back(std::move(c));
    }
  }
  return list;
}

const char* StatusText(bool pass) {
  return pass ? "PASS" : "FAIL";
}

bool RunPasses(const RunResults& results) {
  // An empty pair list passes, and a run without a feature is judged on its pairs alone.
  const bool pairs_pass = std::all_of(results.pairs.begin(), results.pairs.end(),
                                      [](const TargetPair& pair) { return pair.InTolerance(); });
  const bool rows_pass =
      !results.feature || std::all_of(results.feature->rows.begin(), results.feature->rows.end(),
                                      [](const FeatureRow& row) { return row.InTolerance(); });
  return pairs_pass && rows_pass;
}

}  // namespace kenvar::results
