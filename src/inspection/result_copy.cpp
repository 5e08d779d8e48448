/*
 * Copies the host result array into a ResultCopy and writes it back. It also lists the cells where
 * a working copy differs from the initial one as host "DV" records.
 */
#include "inspection/result_copy.h"

#include "inspection/result_tables.h"
#include "platform/number_text.h"

namespace kenvar::inspection {

ResultCopy ReadResultArray(const host::CommonData& mlb) {
  ResultCopy copy{};
  for (int row = 0; row < host::kResultRows; ++row) {
    for (int column = 0; column < host::kResultColumns; ++column) {
      copy[row][column] = mlb.s(row, column);
    }
  }
  return copy;
}

void RestoreResultArray(host::CommonData& mlb, const ResultCopy& copy) {
  for (int row = 0; row < host::kResultRows; ++row) {
    for (int column = 0; column < host::kResultColumns; ++column) {
      // Only differing cells are written, so restoring an unchanged array makes no host write.
      if (mlb.s(row, column) != copy[row][column]) mlb.SetS(row, column, copy[row][column]);
    }
  }
}

std::vector<std::string> ChangedValueRecords(const ResultCopy& initial, const ResultCopy& working) {
  std::vector<std::string> records;
  for (int row = 0; row < host::kResultRows; ++row) {
    // Only the nominal and the plus and minus tolerance columns are compared. A changed actual,
    // deviation or out-of-tolerance value yields no record.
    for (const int column : {kNominalColumn, kPlusTolColumn, kMinusTolColumn}) {
      if (working[row][column] == initial[row][column]) continue;
      // The record carries the row and column of the host array as given, for example "DV 2,1,"
      // followed by the new nominal of row 2.
      records.push_back("DV " + std::to_string(row) + "," + std::to_string(column) + "," +
                        platform::RecordNumberText(working[row][column]));
    }
  }
  return records;
}

}  // namespace kenvar::inspection
