#include "store/row_batch.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace kenvar::store {
namespace {

// Well below both engines' limits on a statement's parameters (SQLite
// 32766, PostgreSQL 65535).
constexpr std::size_t kMaxParameters = 4000;

}  // namespace

RowBatch::RowBatch(Connection& connection, std::string_view table,
                   std::vector<std::string_view> columns)
    : connection_(connection),
      head_(fmt::format("INSERT INTO {} ({}) VALUES ", table, fmt::join(columns, ", "))),
      columns_(columns.size()),
      rows_per_batch_(kMaxParameters / columns.size()),
      full_statement_(Statement(rows_per_batch_)) {
  values_.reserve(rows_per_batch_ * columns_);
}

std::string RowBatch::Statement(std::size_t rows) const {
  std::string row = "(?";
  for (std::size_t column = 1; column < columns_; ++column) row += ", ?";
  row += ")";
  std::string text = head_;
  for (std::size_t i = 0; i < rows; ++i) {
    if (i > 0) text += ", ";
    text += row;
  }
  return text;
}

void RowBatch::Add(std::vector<Value> row) {
  for (Value& value : row) values_.push_back(std::move(value));
  if (values_.size() >= rows_per_batch_ * columns_) Flush();
}

void RowBatch::Flush() {
  if (values_.empty()) return;
  const std::size_t rows = values_.size() / columns_;
  connection_.Run(rows == rows_per_batch_ ? full_statement_ : Statement(rows), values_);
  values_.clear();
}

}  // namespace kenvar::store
