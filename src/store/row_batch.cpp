#include "store/row_batch.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>

namespace kenvar::store {
namespace {

// "INSERT INTO table (a, b) VALUES (?, ?), (?, ?)" for `rows` rows.
std::string InsertStatement(std::string_view table, std::span<const std::string_view> columns,
                            std::size_t rows) {
  std::string row = "(?";
  for (std::size_t column = 1; column < columns.size(); ++column) row += ", ?";
  row += ")";
  std::string text = fmt::format("INSERT INTO {} ({}) VALUES ", table, fmt::join(columns, ", "));
  for (std::size_t i = 0; i < rows; ++i) {
    if (i > 0) text += ", ";
    text += row;
  }
  return text;
}

}  // namespace

void Connection::InsertRows(std::string_view table, std::span<const std::string_view> columns,
                            std::span<const Value> values) {
  const std::size_t rows_per_statement = kMaxBatchValues / columns.size();
  const std::size_t values_per_statement = rows_per_statement * columns.size();
  // Full statements share one text, which SQLite prepares once.
  const std::string full = InsertStatement(table, columns, rows_per_statement);
  for (std::size_t first = 0; first < values.size(); first += values_per_statement) {
    const auto part = values.subspan(first, std::min(values_per_statement, values.size() - first));
    const std::size_t rows = part.size() / columns.size();
    Run(rows == rows_per_statement ? full : InsertStatement(table, columns, rows), part);
  }
}

RowBatch::RowBatch(Connection& connection, std::string_view table,
                   std::vector<std::string_view> columns)
    : connection_(connection), table_(table), columns_(std::move(columns)) {
  values_.reserve(kMaxBatchValues);
}

void RowBatch::Add(std::vector<Value> row) {
  for (Value& value : row) values_.push_back(std::move(value));
  if (values_.size() + columns_.size() > kMaxBatchValues) Flush();
}

void RowBatch::Flush() {
  if (values_.empty()) return;
  connection_.InsertRows(table_, columns_, values_);
  values_.clear();
}

}  // namespace kenvar::store
