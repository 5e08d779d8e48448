#include "store/sqlite_connection.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <map>

namespace kenvar::store {
namespace {

class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(const std::string& path) {
    const int flags =
        (ReadOnlyFile(path) ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
        SQLITE_OPEN_NOMUTEX;
    const int status = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (status != SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(status);
      sqlite3_close(db_);
      throw StoreError(why);
    }
    sqlite3_busy_timeout(db_, kSqliteBusyTimeoutMs);
    try {
      Run("PRAGMA foreign_keys = ON");
      // Reading the schema is the first access to the file: a file that is
      // no database fails here.
      Run("SELECT count(*) FROM sqlite_master");
      if (!sqlite3_db_readonly(db_, "main")) Run("PRAGMA journal_mode = WAL");
    } catch (...) {
      Close();
      throw;
    }
  }

  ~SqliteConnection() override { Close(); }

  Engine Kind() const override { return Engine::kSqlite; }

  std::vector<Row> Execute(std::string_view sql, std::span<const Value> params) override {
    sqlite3_stmt* statement = Prepared(sql);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (std::size_t i = 0; i < params.size(); ++i) {
      Bind(statement, static_cast<int>(i + 1), ViewOf(params[i]), SQLITE_TRANSIENT);
    }
    std::vector<Row> rows;
    for (;;) {
      const int status = sqlite3_step(statement);
      if (status == SQLITE_DONE) break;
      if (status != SQLITE_ROW) {
        const std::string why = sqlite3_errmsg(db_);
        sqlite3_reset(statement);
        throw StoreError(why);
      }
      rows.push_back(ReadRow(statement));
    }
    sqlite3_reset(statement);
    return rows;
  }

  // One prepared single-row INSERT stepped for each row, its texts bound
  // where they are: in SQLite a statement is a call, not a round trip.
  void InsertRows(std::string_view table, std::span<const std::string_view> columns,
                  std::span<const ValueView> values) override {
    sqlite3_stmt* statement = Prepared(InsertText(table, columns));
    const std::size_t width = columns.size();
    try {
      for (std::size_t first = 0; first + width <= values.size(); first += width) {
        for (std::size_t column = 0; column < width; ++column) {
          Bind(statement, static_cast<int>(column + 1), values[first + column], SQLITE_STATIC);
        }
        Step(statement);
      }
    } catch (...) {
      sqlite3_clear_bindings(statement);
      throw;
    }
    // The bound texts are the caller's: none stays bound after the call.
    sqlite3_clear_bindings(statement);
  }

  bool HasTable(std::string_view name) override {
    const Value params[] = {std::string(name)};
    return !Run("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", params).empty();
  }

  // IMMEDIATE takes the write lock at once (waiting the busy timeout for
  // it), so a transaction never fails when it first writes.
  void BeginWrite() override { Run("BEGIN IMMEDIATE"); }
  void LockSchema() override {}  // the write lock covers the schema
  std::string_view SerialKeyType() const override { return "INTEGER PRIMARY KEY"; }

 private:
  static bool ReadOnlyFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    if (!S_ISREG(info.st_mode)) throw StoreError(path + " is not a regular file");
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  }

  sqlite3_stmt* Prepared(std::string_view sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
      throw StoreError(sqlite3_errmsg(db_));
    }
    statements_.emplace(std::string(sql), statement);
    return statement;
  }

  // "INSERT INTO table (a, b) VALUES (?, ?)".
  static std::string InsertText(std::string_view table, std::span<const std::string_view> columns) {
    std::string marks = "?";
    for (std::size_t column = 1; column < columns.size(); ++column) marks += ", ?";
    return fmt::format("INSERT INTO {} ({}) VALUES ({})", table, fmt::join(columns, ", "), marks);
  }

  // Runs a statement that returns no rows, then readies it for the next.
  void Step(sqlite3_stmt* statement) {
    const int status = sqlite3_step(statement);
    if (status != SQLITE_DONE) {
      const std::string why = sqlite3_errmsg(db_);
      sqlite3_reset(statement);
      throw StoreError(why);
    }
    sqlite3_reset(statement);
  }

  // `text_lifetime`: SQLITE_STATIC when the text outlives the binding,
  // else SQLITE_TRANSIENT (SQLite copies it).
  void Bind(sqlite3_stmt* statement, int index, const ValueView& value,
            sqlite3_destructor_type text_lifetime) {
    int status = SQLITE_OK;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
      status = sqlite3_bind_int64(statement, index, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
      status = sqlite3_bind_double(statement, index, *real);
    } else if (const auto* text = std::get_if<std::string_view>(&value)) {
      // An empty view may point nowhere, which SQLite would bind as NULL.
      status = sqlite3_bind_text(statement, index, text->empty() ? "" : text->data(),
                                 static_cast<int>(text->size()), text_lifetime);
    } else {
      status = sqlite3_bind_null(statement, index);
    }
    if (status != SQLITE_OK) throw StoreError(sqlite3_errmsg(db_));
  }

  static Row ReadRow(sqlite3_stmt* statement) {
    Row row;
    const int columns = sqlite3_column_count(statement);
    for (int column = 0; column < columns; ++column) {
      switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
          row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
          break;
        case SQLITE_FLOAT:
          row.emplace_back(sqlite3_column_double(statement, column));
          break;
        case SQLITE_NULL:
          row.emplace_back(std::monostate{});
          break;
        default: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
          row.emplace_back(
              std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
        }
      }
    }
    return row;
  }

  void Close() {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    statements_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

}  // namespace

std::unique_ptr<Connection> OpenSqlite(const std::string& path) {
  if (path.empty()) throw StoreError("sqlite: names no file");
  return std::make_unique<SqliteConnection>(path);
}

}  // namespace kenvar::store
