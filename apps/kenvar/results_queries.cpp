/*
 * Answers the kenvar results sub-commands from the results database. RunQuery opens the store with
 * OpenForQuery, then dispatches on the sub-command name to List, Show, Trend or Export. A
 * StoreError thrown while reading becomes exit status 1 with a message. Tables are built with
 * TextTable and printed to standard output, and numbers use the decimals each run recorded.
 * Failures go to standard error through Failed, which returns 1 so a caller can return its result
 * directly.
 */
#include "results_queries.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/number_format.h"
#include "results/characteristics.h"
#include "results/results_file.h"
#include "store/database_location.h"
#include "store/trend_statistics.h"
#include "text_table.h"
#include "ui/trend_chart.h"

namespace kenvar::app {
namespace {

// A URL with this prefix names a SQLite file by the text after it; OpenForQuery checks that the
// file exists so that a query never opens a path that is not there.
constexpr std::string_view kSqliteScheme = "sqlite:";

int Failed(const std::string& sub, const std::string& why) {
  std::fprintf(stderr, "kenvar results %s: %s\n", sub.c_str(), why.c_str());
  return 1;
}

// The database a query reads; nothing (and a message) when it cannot be
// opened. A query never makes a new SQLite file.
std::unique_ptr<store::ResultsStore> OpenForQuery(const std::string& sub,
                                                  const QueryOptions& options) {
  const std::string url = store::ChosenDatabaseUrl(options.db);
  const std::string shown = store::UrlForMessages(url);
  std::error_code error;
  // An empty URL means no database location could be chosen.
  if (url.empty()) {
    Failed(sub, store::kNoDataFolder);
  } else if (url.starts_with(kSqliteScheme) &&
             !std::filesystem::exists(url.substr(kSqliteScheme.size()), error)) {
    Failed(sub, "cannot open the results database " + shown + ": no such file");
  } else {
    try {
      return store::ResultsStore::Open(url);
    } catch (const store::StoreError& e) {
      Failed(sub, "cannot open the results database " + shown + ": " + e.what());
    }
  }
  return nullptr;
}

std::string Number(double value, int decimals) {
  return platform::FormatNumber(value, platform::DecimalFormat(static_cast<std::int16_t>(decimals)),
                                '.');
}

int List(store::ResultsStore& store, const QueryOptions& options) {
  TextTable table({false, false, false, false, false});
  for (const auto& run : store.List(options.filter)) {
    table.Add({run.id, run.time, results::StatusText(run.pass), run.kind, run.part});
  }
  table.Print(stdout);
  return 0;
}

void PrintCharacteristics(const results::RunResults& run) {
  TextTable table({false, true, true, true, true, true, false});
  table.Add(
      {"CHARACTERISTIC", "NOMINAL", "ACTUAL", "DEVIATION", "LOWER TOL", "UPPER TOL", "STATUS"});
  for (const auto& c : results::Characteristics(run)) {
    // Angular characteristics use the run's angular decimals and all others its linear decimals;
    // one count formats nominal, actual, deviation and both tolerances.
    const int decimals = c.angular ? run.run.angular_decimals : run.run.decimals;
    // A missing nominal or actual prints as an empty cell, unlike the '-' that Optional prints in
    // the statistics.
    const auto optional = [decimals](const std::optional<double>& v) {
      return v ? Number(*v, decimals) : std::string();
    };
    table.Add({c.name, optional(c.nominal), optional(c.actual), Number(c.deviation, decimals),
               Number(c.lower_tol, decimals), Number(c.upper_tol, decimals),
               results::StatusText(c.pass)});
  }
  table.Print(stdout);
}

int Show(store::ResultsStore& store, const QueryOptions& options) {
  const auto found = store.Load(options.run);
  // A missing run id is the only failure Show reports itself; a StoreError goes up to RunQuery.
  if (!found) return Failed("show", "no stored run " + options.run);
  const results::RunResults& run = *found;
  std::printf("run %s\n", run.run.id.c_str());
  TextTable about({false, false});
  about.Add({"kind", results::RunKindName(run.kind)});
  about.Add({"time", run.run.time});
  about.Add({"part", run.run.part});
  about.Add({"operator id", run.run.operator_id});
  about.Add({"machine", run.run.machine});
  about.Add({"agent", run.run.agent});
  about.Add({"units", run.run.inch ? "inch" : "mm"});
  about.Add({"plane", run.run.plane});
  about.Add({"pairs", std::to_string(run.pairs.size())});
  about.Add({"points", std::to_string(run.points.size())});
  // The run's status is computed by RunPasses over the whole run.
  about.Add({"status", results::StatusText(results::RunPasses(run))});
  about.Print(stdout);
  std::printf("\n");
  PrintCharacteristics(run);
  return 0;
}

std::string Optional(const std::optional<double>& value, int decimals) {
  return value ? Number(*value, decimals) : "-";
}

void PrintStatistics(const store::TrendStatistics& s, double lower, double upper, int decimals) {
  // For example, a run recorded to 3 decimals shows its mean, spread and control limits to 5.
  const int more = decimals + 2;  // a spread finer than a printed digit still shows
  TextTable table({false, true});
  table.Add({"runs", std::to_string(s.count)});
  table.Add({"mean", Number(s.mean, more)});
  table.Add({"standard deviation", Optional(s.standard_deviation, more)});
  table.Add({"lower tolerance", Number(lower, decimals)});
  table.Add({"upper tolerance", Number(upper, decimals)});
  // Cp and Cpk are printed to two decimals whatever the run's precision; an absent value prints
  // '-'.
  table.Add({"Cp", Optional(s.cp, 2)});
  table.Add({"Cpk", Optional(s.cpk, 2)});
  table.Add({"lower control limit", Optional(s.lower_control_limit, more)});
  table.Add({"upper control limit", Optional(s.upper_control_limit, more)});
  table.Print(stdout);
}

int Trend(store::ResultsStore& store, const QueryOptions& options) {
  // options.last bounds how many samples come back; back() is taken as the latest run.
  const auto samples = store.Trend(options.characteristic, options.filter.part, options.last);
  // No matching sample is not an error: a message on standard output and exit status 0.
  if (samples.empty()) {
    const std::string of_part = options.filter.part ? " of the part " + *options.filter.part : "";
    std::printf("no stored run%s has the characteristic \"%s\"\n", of_part.c_str(),
                options.characteristic.c_str());
    return 0;
  }
  // The limits are the latest run's: the tolerance the part is judged by now.
  const store::TrendSample& latest = samples.back();
  // The values and pass lists start empty and the loop fills them in step; the mean and control
  // limits are added only when a plot is asked for.
  ui::TrendChart chart{options.characteristic, {}, {}, latest.lower_tol, latest.upper_tol};
  TextTable table({false, false, true, false});
  table.Add({"TIME", "RUN", "DEVIATION", "STATUS"});
  for (const auto& sample : samples) {
    table.Add({sample.time, sample.run_id, Number(sample.deviation, sample.decimals),
               results::StatusText(sample.pass)});
    chart.values.push_back(sample.deviation);
    chart.pass.push_back(sample.pass);
  }
  if (options.filter.part) chart.title += " of " + *options.filter.part;
  table.Print(stdout);
  std::printf("\n");
  // Every sample's deviation is judged against the latest run's tolerances, so older runs measured
  // under other limits still count against the current ones.
  const auto statistics = store::ComputeTrendStatistics(chart.values, chart.lower, chart.upper);
  PrintStatistics(statistics, chart.lower, chart.upper, latest.decimals);
  // Without --plot the statistics are printed but never copied into the chart.
  if (!options.plot) return 0;
  chart.mean = statistics.mean;
  chart.lower_control_limit = statistics.lower_control_limit;
  chart.upper_control_limit = statistics.upper_control_limit;
  const std::string error = ui::WriteTrendChart(*options.plot, chart);
  return error.empty() ? 0 : Failed("trend", "the chart was not written: " + error);
}

int Export(store::ResultsStore& store, const QueryOptions& options) {
  std::string error;
  // With a part filter every stored run of that part goes into one file; otherwise only the run
  // named by options.run.
  if (options.filter.part) {
    const auto runs = store.LoadPart(*options.filter.part);
    if (runs.empty()) return Failed("export", "no stored run of the part " + *options.filter.part);
    error = results::WriteResultsFile(options.to, runs);
  } else {
    const auto run = store.Load(options.run);
    if (!run) return Failed("export", "no stored run " + options.run);
    error = results::WriteResultsFile(options.to, *run);
  }
  return error.empty() ? 0 : Failed("export", "the results were not written: " + error);
}

}  // namespace

int RunQuery(const std::string& sub, const QueryOptions& options) {
  const auto store = OpenForQuery(sub, options);
  if (!store) return 1;
  try {
    // Any sub other than list, show or trend falls through to Export, so the caller must pass only
    // the four known names.
    if (sub == "list") return List(*store, options);
    if (sub == "show") return Show(*store, options);
    if (sub == "trend") return Trend(*store, options);
    return Export(*store, options);
  } catch (const store::StoreError& error) {
    return Failed(sub, "the results database could not be read: " + std::string(error.what()));
  }
}

}  // namespace kenvar::app
