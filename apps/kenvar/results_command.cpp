// kenvar results list | show | trend | export: the questions asked of the
// results database (store/database_location.h says which one). Exit 2 on a
// usage error, 1 when the database cannot be opened or read, or the run
// asked for is not there or its file not written, 0 otherwise.
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "command_line.h"
#include "command_registry.h"
#include "platform/text_util.h"
#include "results/results_file.h"
#include "results_queries.h"
#include "store/database_location.h"

namespace kenvar::app {
namespace {

constexpr const char* kListUsage =
    "results list [--part P] [--since DATE] [--status pass|fail] [--db URL]";
constexpr const char* kShowUsage = "results show RUN [--db URL]";
constexpr const char* kTrendUsage =
    "results trend CHAR [--part P] [--last N] [--plot FILE.png|.pdf] [--db URL]";
constexpr const char* kExportUsage =
    "results export RUN|--part P --to FILE.qif|.csv|.json [--db URL]";

// Joins the four usage lines, each one after the first indented under "usage: kenvar".
std::string Usage() {
  std::string usage = kListUsage;
  for (const char* more : {kShowUsage, kTrendUsage, kExportUsage}) {
    usage += std::string("\n       kenvar ") + more;
  }
  return usage;
}

// The options every sub-command takes.
void AddDatabaseOption(CommandLine& line, QueryOptions& o) {
  // The URL is stored first and then validated. A non-empty string from DatabaseUrlError is the
  // usage error.
  line.Value("--db", [&o](const std::string& v) {
    o.db = v;
    return store::DatabaseUrlError(v);
  });
}

// Takes any text. The field is captured by reference, so it must outlive the parse.
ValueTaker Text(std::optional<std::string>& field) {
  return [&field](const std::string& v) {
    field = v;
    return std::string();
  };
}

// "2026-12-13", "2026-12-13T08:30" or "2026-12-13T08:30:15", as the runs' times are written.
std::string TakeDate(QueryOptions& o, const std::string& v) {
  // regex_match requires the whole value to match. Only the shape is checked, so "2026-13-45"
  // passes. The regex is compiled once.
  static const std::regex kDate(R"(\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}(:\d{2})?)?)");
  if (!std::regex_match(v, kDate)) {
    return "--since takes a date YYYY-MM-DD, or YYYY-MM-DDTHH:MM[:SS], not '" + v + "'";
  }
  o.filter.since = v;
  return {};
}

std::string TakeStatus(QueryOptions& o, const std::string& v) {
  // The value is compared case-insensitively, so "PASS" is accepted, and filter.pass is true for
  // pass and false for fail.
  const std::string status = platform::ToLowerAscii(v);
  if (status != "pass" && status != "fail") return "--status is pass or fail, not '" + v + "'";
  o.filter.pass = status == "pass";
  return {};
}

std::string TakeLast(QueryOptions& o, const std::string& v) {
  // 1 to 999999999, with no leading zero: zero is refused, and nine digits cannot overflow stoll.
  static const std::regex kCount(R"([1-9]\d{0,8})");
  if (!std::regex_match(v, kCount)) return "--last takes a number of runs from 1, not '" + v + "'";
  o.last = std::stoll(v);
  return {};
}

std::string TakePlot(QueryOptions& o, const std::string& v) {
  // The extension is checked case-insensitively, but the path is kept as it was typed.
  const std::string lower = platform::ToLowerAscii(v);
  if (!lower.ends_with(".png") && !lower.ends_with(".pdf")) {
    return "--plot names a .png or .pdf file, not '" + v + "'";
  }
  o.plot = v;
  return {};
}

std::string TakeExportFile(QueryOptions& o, const std::string& v) {
  // FormatOfPath decides from the path; an empty result means the format is unsupported.
  if (!results::FormatOfPath(v)) return "--to names a .qif, .csv or .json file, not '" + v + "'";
  o.to = v;
  return {};
}

// The sub-command's options into `o`: nothing when it is to run, else the exit status.
std::optional<int> Parse(const std::string& sub, const std::vector<std::string>& args,
                         QueryOptions& o) {
  // Every sub-command takes --db; the other options depend on which one it is.
  CommandLine line("results " + sub, Usage());
  AddDatabaseOption(line, o);
  if (sub == "list") {
    line.Value("--part", Text(o.filter.part))
        .Value("--since", [&o](const std::string& v) { return TakeDate(o, v); })
        .Value("--status", [&o](const std::string& v) { return TakeStatus(o, v); });
  } else if (sub == "show") {
    line.Operands(OneOperand(o.run, "run"));
  } else if (sub == "trend") {
    line.Operands(OneOperand(o.characteristic, "characteristic"))
        .Value("--part", Text(o.filter.part))
        .Value("--last", [&o](const std::string& v) { return TakeLast(o, v); })
        .Value("--plot", [&o](const std::string& v) { return TakePlot(o, v); });
  } else {
    // This branch is export, because RunResultsCommand lets only the four names through.
    line.Operands(OneOperand(o.run, "run"))
        .Value("--part", Text(o.filter.part))
        .Value("--to", [&o](const std::string& v) { return TakeExportFile(o, v); });
  }
  if (const auto status = line.Parse(args)) return status;
  // Operands are optional to the parser, so the required ones are checked after it.
  if (sub == "show" && o.run.empty()) return line.UsageError("say which run to show");
  if (sub == "trend" && o.characteristic.empty()) {
    return line.UsageError("say which characteristic (\"1 DS\", \"CIR1 DI\")");
  }
  if (sub == "export") {
    // Both sides are equal when neither a run nor --part is given (true == true), and also when
    // both are (false == false). Either way it is refused.
    if (o.run.empty() == !o.filter.part)
      return line.UsageError("export a RUN or --part P, one of them");
    if (o.to.empty()) return line.UsageError("--to FILE is missing");
    // --part may select many runs, and a QIF document holds one.
    if (o.filter.part && results::FormatOfPath(o.to) == results::ResultsFormat::kQif) {
      return line.UsageError("--to: a QIF document holds one run; export --part to .csv or .json");
    }
  }
  return std::nullopt;
}

int RunResultsCommand(const std::vector<std::string>& args) {
  CommandLine results("results", Usage());
  if (args.empty()) return results.UsageError("say list, show, trend or export");
  // Parsing just the help flag prints the help. If Parse returns nothing, the exit status is 0.
  if (args[0] == "--help" || args[0] == "-h") return results.Parse({args[0]}).value_or(0);
  const std::string& sub = args[0];
  if (sub != "list" && sub != "show" && sub != "trend" && sub != "export") {
    return results.UsageError("unknown results query '" + sub + "' (list, show, trend or export)");
  }
  QueryOptions options;
  // The sub-command parses only the arguments after its name.
  if (const auto status = Parse(sub, {args.begin() + 1, args.end()}, options)) return *status;
  return RunQuery(sub, options);
}

// The usage lines are joined with the same two-space indent that main's listing uses.
const CommandRegistration kRegistration{
    "results",
    std::string(kListUsage) + "\n  " + kShowUsage + "\n  " + kTrendUsage + "\n  " + kExportUsage,
    "ask the results database: the stored runs, one run's characteristics, a characteristic's "
    "trend with its capability and chart, or runs exported as QIF, CSV or JSON",
    RunResultsCommand};

}  // namespace
}  // namespace kenvar::app
