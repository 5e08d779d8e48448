#include "store/sqlite_connection.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>

namespace kenvar::store {
namespace {

// Values a multi-row INSERT binds: well below SQLite's limit of 32766.
constexpr std::size_t kValuesPerInsert = 4000;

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

  // Multi-row INSERTs of a fixed size, prepared once, then what is left a
  // row at a time (two statements a table, however many rows): a statement
  // opens its table and indexes once for all its rows.
  void InsertRows(std::string_view table, std::span<const std::string_view> columns,
                  std::span<const ValueView> values) override {
    const std::size_t width = columns.size();
    const std::size_t full_rows = std::max<std::size_t>(kValuesPerInsert / width, 1);
    const std::size_t rows = values.size() / width;
    std::size_t row = 0;
    if (rows >= full_rows) {
      sqlite3_stmt* full = Prepared(InsertText(table, columns, full_rows));
      for (; row + full_rows <= rows; row += full_rows) {
        BindAndStep(full, values.subspan(row * width, full_rows * width));
      }
    }
    if (row < rows) {
      sqlite3_stmt* single = Prepared(InsertText(table, columns, 1));
      for (; row < rows; ++row) BindAndStep(single, values.subspan(row * width, width));
    }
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

  // "INSERT INTO table (a, b) VALUES (?, ?), (?, ?)" for `rows` rows.
  static std::string InsertText(std::string_view table, std::span<const std::string_view> columns,
                                std::size_t rows) {
    std::string row = "(?";
    for (std::size_t column = 1; column < columns.size(); ++column) row += ", ?";
    row += ")";
    std::string text =
        fmt::format("INSERT INTO {} ({}) VALUES {}", table, fmt::join(columns, ", "), row);
    for (std::size_t i = 1; i < rows; ++i) (text += ", ") += row;
    return text;
  }

  // Runs the INSERT on `values`, bound where they are: none stays bound
  // once it returns.
  void BindAndStep(sqlite3_stmt* statement, std::span<const ValueView> values) {
    try {
      for (std::size_t i = 0; i < values.size(); ++i) {
        Bind(statement, static_cast<int>(i + 1), values[i], SQLITE_STATIC);
      }
      Step(statement);
    } catch (...) {
      sqlite3_clear_bindings(statement);
      throw;
    }
    sqlite3_clear_bindings(statement);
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
