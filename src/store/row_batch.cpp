/*
 * Buffers row values for one table and passes them to Connection::InsertRows in batches.
 */
#include "store/row_batch.h"

namespace kenvar::store {

RowBatch::RowBatch(Connection& connection, std::string_view table,
                   std::initializer_list<std::string_view> columns)
    : connection_(connection), table_(table), columns_(columns) {
  values_.reserve(kBatchValues);
}

void RowBatch::Add(std::initializer_list<ValueView> row) {
  values_.insert(values_.end(), row);
  // Flushes once one more row would push the batch past kBatchValues.
  if (values_.size() + columns_.size() > kBatchValues) Flush();
}

void RowBatch::Flush() {
  if (values_.empty()) return;
  connection_.InsertRows(table_, columns_, values_);
  values_.clear();
}

}  // namespace kenvar::store
