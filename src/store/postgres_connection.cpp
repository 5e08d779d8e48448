#include "store/postgres_connection.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <iterator>
#include <memory>

#include "platform/text_util.h"

namespace kenvar::store {
namespace {

// Type ids of the server's catalogue (pg_type.h, stable since forever).
constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700;

// Any ASCII value: only this program takes it, for its schema changes.
constexpr std::int64_t kSchemaLockKey = 0x4b656e766172;  // "Kenvar"

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

// libpq's message on one line: "server closed the connection
// unexpectedly\n\tThis probably means ..." reads as one sentence after another.
std::string Trimmed(const char* text) {
  if (text == nullptr) return {};
  std::string line;
  bool blank = false;
  for (const char c : platform::TrimWhitespace(text)) {
    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (space && !blank) line += ' ';
    if (!space) line += c;
    blank = space;
  }
  return line;
}

// "?" marks become "$1", "$2", ...: the statements of this program hold no
// "?" of their own.
std::string Numbered(std::string_view sql) {
  std::string text;
  int number = 0;
  for (const char c : sql) {
    if (c == '?') {
      text += fmt::format("${}", ++number);
    } else {
      text += c;
    }
  }
  return text;
}

// A parameter as the text the server reads, with its type.
struct Parameter {
  std::string text;
  Oid type = 0;
  bool null = false;
};

// Appends the text the server reads of a number.
void AppendNumber(std::string& out, const ValueView& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    fmt::format_to(std::back_inserter(out), "{}", *integer);
  } else if (const auto* real = std::get_if<double>(&value)) {
    fmt::format_to(std::back_inserter(out), "{}", *real);
  }
}

Parameter Text(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return {*text, kText};
  if (IsNull(value)) return {{}, 0, true};
  Parameter number{{}, std::holds_alternative<double>(value) ? kFloat8 : kInt8};
  AppendNumber(number.text, ViewOf(value));
  return number;
}

Value Field(const PGresult* result, int row, int column) {
  if (PQgetisnull(result, row, column)) return std::monostate{};
  const char* text = PQgetvalue(result, row, column);
  switch (PQftype(result, column)) {
    case kInt2:
    case kInt4:
    case kInt8:
      return static_cast<std::int64_t>(std::strtoll(text, nullptr, 10));
    case kFloat4:
    case kFloat8:
    case kNumeric:
      return std::strtod(text, nullptr);
    default:
      return std::string(text, static_cast<std::size_t>(PQgetlength(result, row, column)));
  }
}

// A value as a field of COPY's text format: \N for NULL, the text with
// backslash, tab and line ends escaped.
void AppendCopyField(std::string& out, const ValueView& value) {
  if (std::holds_alternative<std::monostate>(value)) {
    out += "\\N";
    return;
  }
  const auto* text = std::get_if<std::string_view>(&value);
  if (text == nullptr) {
    AppendNumber(out, value);
    return;
  }
  for (const char c : *text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
}

class PostgresConnection final : public Connection {
 public:
  explicit PostgresConnection(const std::string& uri) {
    // Keywords before "dbname" give way to the URI's own; the URI stays as given.
    const char* keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"10", "kenvar", uri.c_str(), nullptr};
    connection_ = PQconnectdbParams(keywords, values, 1);
    if (connection_ == nullptr) throw StoreError("out of memory");
    if (PQstatus(connection_) != CONNECTION_OK) {
      const std::string why = Trimmed(PQerrorMessage(connection_));
      PQfinish(connection_);
      throw StoreError(why);
    }
    // The server's notices ("already exists, skipping") are not for the operator.
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
  }

  ~PostgresConnection() override { PQfinish(connection_); }

  Engine Kind() const override { return Engine::kPostgres; }

  std::vector<Row> Execute(std::string_view sql, std::span<const Value> params) override {
    std::vector<Parameter> parameters;
    parameters.reserve(params.size());
    for (const Value& value : params) parameters.push_back(Text(value));
    std::vector<const char*> texts;
    std::vector<Oid> types;
    for (const Parameter& parameter : parameters) {
      texts.push_back(parameter.null ? nullptr : parameter.text.c_str());
      types.push_back(parameter.type);
    }
    const ResultPtr result(
        PQexecParams(connection_, Numbered(sql).c_str(), static_cast<int>(texts.size()),
                     types.data(), texts.data(), nullptr, nullptr, 0),
        &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    Check(result, status == PGRES_TUPLES_OK ? PGRES_TUPLES_OK : PGRES_COMMAND_OK);
    std::vector<Row> rows(static_cast<std::size_t>(PQntuples(result.get())));
    const int columns = PQnfields(result.get());
    for (std::size_t row = 0; row < rows.size(); ++row) {
      for (int column = 0; column < columns; ++column) {
        rows[row].push_back(Field(result.get(), static_cast<int>(row), column));
      }
    }
    return rows;
  }

  bool HasTable(std::string_view name) override {
    const Value params[] = {std::string(name)};
    return !Run("SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
                "AND table_name = ?",
                params)
                .empty();
  }

  // COPY ... FROM STDIN: the server reads the rows as a stream, many times
  // quicker than the same rows as INSERT parameters.
  void InsertRows(std::string_view table, std::span<const std::string_view> columns,
                  std::span<const ValueView> values) override {
    const std::string copy =
        fmt::format("COPY {} ({}) FROM STDIN", table, fmt::join(columns, ", "));
    Check(ResultPtr(PQexec(connection_, copy.c_str()), &PQclear), PGRES_COPY_IN);
    std::string data;
    data.reserve(values.size() * 12);  // about a number's length a value
    for (std::size_t i = 0; i < values.size(); ++i) {
      AppendCopyField(data, values[i]);
      data += (i + 1) % columns.size() == 0 ? '\n' : '\t';
    }
    if (PQputCopyData(connection_, data.data(), static_cast<int>(data.size())) != 1 ||
        PQputCopyEnd(connection_, nullptr) != 1) {
      throw StoreError(Trimmed(PQerrorMessage(connection_)));
    }
    // The COPY's own result, then nothing.
    Check(ResultPtr(PQgetResult(connection_), &PQclear), PGRES_COMMAND_OK);
    while (PGresult* more = PQgetResult(connection_)) PQclear(more);
  }

  void BeginWrite() override { Run("BEGIN"); }
  std::string_view SerialKeyType() const override {
    return "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
  }

  void LockSchema() override {
    const Value params[] = {kSchemaLockKey};
    Run("SELECT pg_advisory_xact_lock(?)", params);
  }

 private:
  // Raises the server's error unless `result` has the status `expected`.
  void Check(const ResultPtr& result, ExecStatusType expected) const {
    if (result && PQresultStatus(result.get()) == expected) return;
    std::string why = Trimmed(result ? PQresultErrorMessage(result.get()) : nullptr);
    if (why.empty()) why = Trimmed(PQerrorMessage(connection_));
    throw StoreError(why);
  }

  PGconn* connection_ = nullptr;
};

}  // namespace

std::unique_ptr<Connection> ConnectPostgres(const std::string& uri) {
  return std::make_unique<PostgresConnection>(uri);
}

}  // namespace kenvar::store
