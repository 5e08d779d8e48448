#pragma once
// RptResults: the layout of one inspection report — which result rows are
// shown and in what order, which result columns are shown, and whether the
// feature is toleranced bilaterally or by limits. Indices are table
// positions; an order is a position in the report.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kenvar::inspection {

class RptResults {
 public:
  static constexpr std::int16_t kRowCount = 20;
  static constexpr std::int16_t kColCount = 7;
  // The blank column: never marked selected, so any number of boxes may show it.
  static constexpr std::int16_t kBlankColumn = 6;

  RptResults();

  std::int16_t RowCount() const { return kRowCount; }
  std::int16_t ColCount() const { return kColCount; }

  std::string GetRowMnemonic(std::int16_t iIndex) const;
  std::string GetColMnemonic(std::int16_t iIndex) const;
  // Display name from the string tables; columns 2 and 3 have their own
  // names under limit tolerancing.
  std::string GetColName(std::int16_t iIndex) const;

  bool GetRowSelected(std::int16_t iIndex) const;
  void SetRowSelected(std::int16_t iIndex, bool bVal);
  bool GetColSelected(std::int16_t iIndex) const;
  void SetColSelected(std::int16_t iIndex, bool bVal);

  std::int16_t GetRowOrder(std::int16_t iIndex) const;
  // Moves the row to iNewOrder and shifts the rows in between, so the orders
  // stay a permutation of 0 to 19.
  void SetRowOrder(std::int16_t iIndex, std::int16_t iNewOrder);
  std::int16_t RowOrderToIndex(std::int16_t iOrder) const;

  std::int16_t RowMnemonicToIndex(std::string_view sMnemonic) const;
  std::int16_t ColMnemonicToIndex(std::string_view sMnemonic) const;
  std::int16_t ColNameToIndex(std::string_view sName) const;

  // Row of the host result array the row shows; -1 outside the table.
  std::int16_t GetDAIndex(std::int16_t iIndex) const;
  std::int16_t RowsSelected() const;

  void TolMode(std::int16_t mode) { tol_mode_ = mode; }
  std::int16_t TolMode() const { return tol_mode_; }

 private:
  std::array<bool, kRowCount> row_selected_{};
  std::array<std::int16_t, kRowCount> row_order_{};
  std::array<bool, kColCount> col_selected_{};
  std::int16_t tol_mode_ = 0;
};

}  // namespace kenvar::inspection
