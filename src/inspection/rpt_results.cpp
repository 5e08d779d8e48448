/*
 * RptResults keeps a selection flag per row and per column, a row-to-order permutation and the
 * tolerance mode, all over the fixed tables in result_tables.h. For an index outside the tables,
 * getters return an empty string, false or -1, and setters do nothing. Orders start as the
 * identity. SetRowOrder keeps them a permutation of 0 to 19, which RowOrderToIndex and the report
 * format text rely on.
 */
#include "inspection/rpt_results.h"

#include <algorithm>

#include "i18n/string_resources.h"
#include "inspection/result_tables.h"

namespace kenvar::inspection {

namespace {

bool ValidRow(std::int16_t index) {
  return index >= 0 && index < RptResults::kRowCount;
}
bool ValidColumn(std::int16_t index) {
  return index >= 0 && index < RptResults::kColCount;
}

}  // namespace

RptResults::RptResults() {
  // At first, every row sits at the position of its table index.
  for (std::int16_t i = 0; i < kRowCount; ++i) row_order_[i] = i;
}

std::string RptResults::GetRowMnemonic(std::int16_t iIndex) const {
  return ValidRow(iIndex) ? std::string(kResultRows[iIndex].mnemonic) : std::string();
}

std::string RptResults::GetColMnemonic(std::int16_t iIndex) const {
  return ValidColumn(iIndex) ? std::string(kResultColumns[iIndex].mnemonic) : std::string();
}

std::string RptResults::GetColName(std::int16_t iIndex) const {
  if (!ValidColumn(iIndex)) return {};
  const ResultColumn& column = kResultColumns[iIndex];
  // Any non-zero mode takes the limit names. Only columns P and M differ between the two sets.
  return i18n::LoadResText(tol_mode_ != 0 ? column.limit_name : column.name);
}

bool RptResults::GetRowSelected(std::int16_t iIndex) const {
  return ValidRow(iIndex) && row_selected_[iIndex];
}

void RptResults::SetRowSelected(std::int16_t iIndex, bool bVal) {
  if (ValidRow(iIndex)) row_selected_[iIndex] = bVal;
}

bool RptResults::GetColSelected(std::int16_t iIndex) const {
  return ValidColumn(iIndex) && col_selected_[iIndex];
}

void RptResults::SetColSelected(std::int16_t iIndex, bool bVal) {
  if (ValidColumn(iIndex) && iIndex != kBlankColumn) col_selected_[iIndex] = bVal;
}

std::int16_t RptResults::GetRowOrder(std::int16_t iIndex) const {
  return ValidRow(iIndex) ? row_order_[iIndex] : std::int16_t{-1};
}

void RptResults::SetRowOrder(std::int16_t iIndex, std::int16_t iNewOrder) {
  if (!ValidRow(iIndex)) return;
  // An order past either end means the nearest end: the orders must stay a
  // permutation or rows would vanish from the report.
  const auto new_order = std::clamp<std::int16_t>(iNewOrder, 0, kRowCount - 1);
  const std::int16_t old_order = row_order_[iIndex];
  for (auto& order : row_order_) {
    // Moving row 2 from order 2 to 5 turns orders 3, 4 and 5 into 2, 3 and 4. Moving a row from 5
    // to 1 turns orders 1 to 4 into 2 to 5. The moved row's own order matches neither branch and
    // is overwritten below.
    if (old_order < new_order && order > old_order && order <= new_order) {
      --order;
    } else if (new_order < old_order && order >= new_order && order < old_order) {
      ++order;
    }
  }
  row_order_[iIndex] = new_order;
}

std::int16_t RptResults::RowOrderToIndex(std::int16_t iOrder) const {
  // Returns -1 for an order outside 0 to 19.
  const auto it = std::find(row_order_.begin(), row_order_.end(), iOrder);
  return it == row_order_.end() ? std::int16_t{-1}
                                : static_cast<std::int16_t>(it - row_order_.begin());
}

std::int16_t RptResults::RowMnemonicToIndex(std::string_view sMnemonic) const {
  for (std::int16_t i = 0; i < kRowCount; ++i) {
    // The comparison is exact and case-sensitive, so "A" and "A'" are different rows.
    if (kResultRows[i].mnemonic == sMnemonic) return i;
  }
  return -1;
}

std::int16_t RptResults::ColMnemonicToIndex(std::string_view sMnemonic) const {
  for (std::int16_t i = 0; i < kColCount; ++i) {
    if (kResultColumns[i].mnemonic == sMnemonic) return i;
  }
  return -1;
}

std::int16_t RptResults::ColNameToIndex(std::string_view sName) const {
  for (std::int16_t i = 0; i < kColCount; ++i) {
    // Names are compared under the current mode, so the upper and lower limit names are found only
    // under limit tolerancing. Each candidate name is loaded from the string tables.
    if (GetColName(i) == sName) return i;
  }
  return -1;
}

std::int16_t RptResults::GetDAIndex(std::int16_t iIndex) const {
  // Rows that share a DA index return the same value, for example A and A' both give 1.
  return ValidRow(iIndex) ? kResultRows[iIndex].da_index : std::int16_t{-1};
}

std::int16_t RptResults::RowsSelected() const {
  // Counts the selection flags, independent of the row order.
  return static_cast<std::int16_t>(std::count(row_selected_.begin(), row_selected_.end(), true));
}

}  // namespace kenvar::inspection
