#pragma once
// Many rows into one table: gathered and handed to the engine
// (Connection::InsertRows) a batch at a time, so a run's 100k points take a
// few hundred statements instead of 100k round trips to a server.

#include <string_view>
#include <vector>

#include "store/connection.h"

namespace kenvar::store {

// Well below both engines' limits on a statement's parameters (SQLite
// 32766, PostgreSQL 65535).
inline constexpr std::size_t kMaxBatchValues = 4000;

class RowBatch {
 public:
  // `columns` as in the INSERT's list: {"run_id", "position", "x", "y", "z"}.
  RowBatch(Connection& connection, std::string_view table, std::vector<std::string_view> columns);

  // One row: as many values as columns. Sends a full batch.
  void Add(std::vector<Value> row);
  // Sends what is left; the rows are in the transaction then.
  void Flush();

 private:
  Connection& connection_;
  std::string_view table_;
  std::vector<std::string_view> columns_;
  std::vector<Value> values_;
};

}  // namespace kenvar::store
