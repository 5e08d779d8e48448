#pragma once
// Many rows into one table: gathered and handed to the engine
// (Connection::InsertRows) a batch at a time, so a run's 100k points take a
// few statements or streams instead of 100k round trips to a server, and no
// row of them is made as an object of its own.

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "store/connection.h"

namespace kenvar::store {

// Values a batch holds before it is handed over: a few hundred kilobytes.
inline constexpr std::size_t kBatchValues = std::size_t{1} << 14;

class RowBatch {
 public:
  // `columns` as in the INSERT's list: {"run_id", "position", "x", "y", "z"}.
  RowBatch(Connection& connection, std::string_view table,
           std::initializer_list<std::string_view> columns);

  // One row: as many values as columns, their texts alive until the batch
  // is flushed. Hands over a full batch.
  void Add(std::initializer_list<ValueView> row);
  // Hands over what is left; the rows are in the transaction then.
  void Flush();

 private:
  Connection& connection_;
  std::string_view table_;
  std::vector<std::string_view> columns_;
  std::vector<ValueView> values_;
};

}  // namespace kenvar::store
