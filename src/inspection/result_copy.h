#pragma once
// Copies of the host result array s(row, column) that the inspection report
// keeps: the values as the report opened (to restore on Cancel and to tell
// what the operator changed) and the working values that follow each entry
// the host accepted.

#include <array>
#include <string>
#include <vector>

#include "host/common_data.h"

namespace kenvar::inspection {

using ResultRowValues = std::array<double, host::kResultColumns>;
using ResultCopy = std::array<ResultRowValues, host::kResultRows>;

ResultCopy ReadResultArray(const host::CommonData& mlb);
// Writes every value back into the host's array.
void RestoreResultArray(host::CommonData& mlb, const ResultCopy& copy);

// "DV da,column,value" for every nominal, plus and minus tolerance of the
// working copy that differs from the initial one, by DA index then column.
// Values are written with "." and no digit before it (".05", "-.5",
// "1E-05"), as the host's report records expect.
std::vector<std::string> ChangedValueRecords(const ResultCopy& initial, const ResultCopy& working);

}  // namespace kenvar::inspection
