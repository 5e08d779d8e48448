#pragma once
// A table of points with a fixed number of columns. Rows are numbered from 1;
// row 0 exists but is never used, so row numbers read the same as the point
// numbers the operator sees. Growing by one row at a time is amortised (the
// storage doubles), so a million-point file costs a handful of reallocations.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace kenvar::pointfiles {

template <std::size_t Columns>
class PointTable {
 public:
  using Row = std::array<double, Columns>;

  static constexpr std::size_t ColumnCount() { return Columns; }

  // The highest row number present (0 when the table holds no row).
  std::int32_t UpperRow() const {
    return rows_.empty() ? 0 : static_cast<std::int32_t>(rows_.size() - 1);
  }

  // Makes rows 1..upper present: rows kept, new rows zero, rows above dropped.
  void ResizeRows(std::int32_t upper) { rows_.resize(static_cast<std::size_t>(upper) + 1); }

  Row& operator[](std::int32_t row) { return rows_[static_cast<std::size_t>(row)]; }
  const Row& operator[](std::int32_t row) const { return rows_[static_cast<std::size_t>(row)]; }

  // Checked access for callers that take row numbers from elsewhere.
  const Row& At(std::int32_t row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) {
      throw std::out_of_range("point table row out of range");
    }
    return rows_[static_cast<std::size_t>(row)];
  }

 private:
  std::vector<Row> rows_;
};

}  // namespace kenvar::pointfiles
