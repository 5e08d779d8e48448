#pragma once
// A connection to a results database, whichever engine holds it. Statements
// are plain SQL both engines take, with "?" for each parameter; parameters
// are always bound, never written into the text. A failure raises
// StoreError with the engine's own words.

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kenvar::store {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// NULL, an integer, a real number or a text.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;
using Row = std::vector<Value>;
// A value read where it is: its text stays the caller's, and must live as
// long as the statement or rows it is handed to.
using ValueView = std::variant<std::monostate, std::int64_t, double, std::string_view>;

enum class Engine { kSqlite, kPostgres };

class Connection {
 public:
  virtual ~Connection() = default;

  virtual Engine Kind() const = 0;
  // The rows the statement returns (none for most).
  std::vector<Row> Run(std::string_view sql, std::span<const Value> params = {}) {
    return Execute(sql, params);
  }
  // Whether a table of that name exists.
  virtual bool HasTable(std::string_view name) = 0;
  // Rows into `table`, the values of each row in the order of `columns`,
  // one row after another, each engine its quickest way that never writes a
  // value into a statement's text.
  virtual void InsertRows(std::string_view table, std::span<const std::string_view> columns,
                          std::span<const ValueView> values) = 0;
  // Starts a transaction that writes: the engine's writers queue here, so
  // two of them never deadlock halfway.
  virtual void BeginWrite() = 0;
  // Inside a transaction: no other connection changes the schema until it ends.
  virtual void LockSchema() = 0;
  // The column type of a key the engine numbers itself, in the order rows come.
  virtual std::string_view SerialKeyType() const = 0;
  void Commit() { Run("COMMIT"); }
  void Rollback() { Run("ROLLBACK"); }

 protected:
  virtual std::vector<Row> Execute(std::string_view sql, std::span<const Value> params) = 0;
};

// A writing transaction: rolled back when it goes out of scope uncommitted.
class WriteTransaction {
 public:
  explicit WriteTransaction(Connection& connection);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  void Commit();

 private:
  Connection& connection_;
  bool open_ = true;
};

// "sqlite:PATH" or a libpq connection URI ("postgresql://..." or
// "postgres://...", passed to libpq as given). Raises StoreError.
std::unique_ptr<Connection> Connect(const std::string& url);

// The integer or real in `value`; 0 for NULL or a text.
double AsDouble(const Value& value);
std::int64_t AsInteger(const Value& value);
std::string AsText(const Value& value);
bool IsNull(const Value& value);
// A view of `value`, its text still `value`'s.
ValueView ViewOf(const Value& value);

}  // namespace kenvar::store
