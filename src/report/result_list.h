#pragma once
// The target scan report's comparison: pairs of the point store (actual row
// i against target row i), each pair's deviation along the target's
// direction, and the result list's four rows per pair (X, Y, Z and DS).

#include <cstdint>
#include <string>
#include <string_view>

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

// The five column headings of the result list.
void SetResultColumns(ui::ListView& list);

// Clears the list and adds the rows of pairs 1..pairs, every value
// formatted with `linear_format`.
void FillResultList(ui::ListView& list, std::int32_t pairs, const Tolerances& tolerances,
                    std::string_view linear_format);

}  // namespace kenvar::report
