#pragma once
// Many rows into one table in few statements: "INSERT ... VALUES (?, ...),
// (?, ...)" of up to a batch's rows each, every value bound. A run's 100k
// points take a few hundred statements instead of 100k round trips to a
// server.

#include <string>
#include <string_view>
#include <vector>

#include "store/connection.h"

namespace kenvar::store {

class RowBatch {
 public:
  // `columns` as in the INSERT's list: "run_id, position, x, y, z".
  RowBatch(Connection& connection, std::string_view table, std::vector<std::string_view> columns);

  // One row: as many values as columns. Sends a full batch.
  void Add(std::vector<Value> row);
  // Sends what is left; the rows are in the transaction then.
  void Flush();

 private:
  std::string Statement(std::size_t rows) const;

  Connection& connection_;
  std::string head_;
  std::size_t columns_;
  std::size_t rows_per_batch_;
  std::string full_statement_;
  std::vector<Value> values_;
};

}  // namespace kenvar::store
