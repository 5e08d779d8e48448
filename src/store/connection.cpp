/*
 * Opens a Connection for a database URL, choosing SQLite or PostgreSQL by the URL's scheme, and
 * reads typed values out of result cells. WriteTransaction begins a write when it is constructed
 * and rolls back when it is destroyed unless Commit ran.
 */
#include "store/connection.h"

#include "store/database_location.h"
#include "store/postgres_connection.h"
#include "store/sqlite_connection.h"

namespace kenvar::store {

WriteTransaction::WriteTransaction(Connection& connection) : connection_(connection) {
  connection_.BeginWrite();
}

WriteTransaction::~WriteTransaction() {
  if (!open_) return;
  try {
    // A failing rollback is swallowed so that no exception leaves the destructor, where it would
    // terminate the program during unwinding.
    connection_.Rollback();
  } catch (const StoreError&) {
    // The connection is gone: the server rolls the transaction back itself.
  }
}

void WriteTransaction::Commit() {
  // open_ is cleared before committing, so if COMMIT throws, the destructor does not send a
  // ROLLBACK as well.
  open_ = false;
  connection_.Commit();
}

std::unique_ptr<Connection> Connect(const std::string& url) {
  if (const std::string why = DatabaseUrlError(url); !why.empty()) throw StoreError(why);
  constexpr std::string_view kSqlite = "sqlite:";
  if (url.starts_with(kSqlite)) return OpenSqlite(url.substr(kSqlite.size()));
  return ConnectPostgres(url);
}

double AsDouble(const Value& value) {
  if (const auto* real = std::get_if<double>(&value)) return *real;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
  return 0;
}

std::int64_t AsInteger(const Value& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
  // A real is truncated toward zero: 2.9 gives 2 and -2.9 gives -2.
  if (const auto* real = std::get_if<double>(&value)) return static_cast<std::int64_t>(*real);
  return 0;
}

std::string AsText(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return {};
}

bool IsNull(const Value& value) {
  return std::holds_alternative<std::monostate>(value);
}

ValueView ViewOf(const Value& value) {
  // Each alternative converts to its ValueView counterpart, and a string becomes a view of the
  // variant's own text.
  return std::visit([](const auto& held) -> ValueView { return held; }, value);
}

}  // namespace kenvar::store
