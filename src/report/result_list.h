#pragma once
// The target scan report's comparison: pairs of the point store (actual row
// i against target row i), each pair's deviation along the target's
// direction, and the result list's four rows per pair (X, Y, Z and DS).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_text.h"
#include "results/run_results.h"

namespace kenvar::ui {
class ListView;
}

namespace kenvar::report {

// Deviation of pair `row` (from 1) of the point store:
// I·(Ax − Nx) + J·(Ay − Ny) + K·(Az − Nz).
double PairDeviation(std::int32_t row);

// Pair `pair` (from 1) of the point store compared: its points, deviation
// and excess, as its DS row shows them.
results::TargetPair ComparedPair(std::int32_t pair, const Tolerances& tolerances);

// Pairs 1..pairs of the point store compared, in one pass that makes no
// text.
std::vector<results::TargetPair> ComparedPairs(std::int32_t pairs, const Tolerances& tolerances);

// The five column headings of the result list.
void SetResultColumns(ui::ListView& list);

// Clears the list and gives it the four rows of each pair, which it shares:
// a row's texts, every value formatted with `linear_format`, are made only
// when the row is read.
void FillResultList(ui::ListView& list,
                    std::shared_ptr<const std::vector<results::TargetPair>> pairs,
                    const Tolerances& tolerances, std::string_view linear_format);

}  // namespace kenvar::report
