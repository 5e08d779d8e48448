/*
 * Writes the run as one JSON document: format name and version, the run's identity and status, the
 * characteristics, target pairs and scanned points as arrays, then the inspected feature or null.
 * The small run and feature objects are built as ordered nlohmann trees and dumped, which keeps
 * members in insertion order. The arrays are appended as text by the Append helpers, where every
 * member after an object's first is led by its comma through AppendMember. Numbers here take fmt's
 * shortest round-trip form, not the fixed decimals that CSV and QIF use.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "results/characteristics.h"
#include "results/results_file.h"

namespace kenvar::results {
namespace {

using Json = nlohmann::ordered_json;

Json RunJson(const RunResults& results) {
  const RunInfo& run = results.run;
  return {{"id", run.id},
          {"kind", RunKindName(results.kind)},
          {"time", run.time},
          {"version", run.version},
          {"agent", run.agent},
          {"part", run.part},
          {"operatorId", run.operator_id},
          {"units", run.inch ? "inch" : "mm"},
          {"plane", run.plane},
          {"machine", run.machine},
          {"decimals", run.decimals},
          {"angularDecimals", run.angular_decimals},
          {"status", StatusText(RunPasses(results))}};
}

// The long arrays (characteristics, pairs, points) are written straight as
// text: a tree per element costs more than the rest of the export.
void AppendString(std::string& out, std::string_view text) {
  // Only printable ASCII other than quote and backslash can go out unescaped; anything else,
  // control characters and non-ASCII bytes included, goes through nlohmann's escaping dump.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
  });
  if (plain) {
    out.push_back('"');
    out.append(text);
    out.push_back('"');
  } else {
    out.append(Json(std::string(text)).dump());
  }
}

// The shortest text that reads back as the same double; null for what JSON
// cannot carry.
void AppendDouble(std::string& out, double value) {
  if (std::isfinite(value)) {
    // fmt's empty format gives the shortest text that reads back as the same double, such as 0.1
    // for the double nearest 0.1; infinities and NaN have no JSON form and become null.
    fmt::format_to(std::back_inserter(out), "{}", value);
  } else {
    out.append("null");
  }
}

void AppendTriple(std::string& out, const Point3& point) {
  out.push_back('[');
  AppendDouble(out, point[0]);
  out.push_back(',');
  AppendDouble(out, point[1]);
  out.push_back(',');
  AppendDouble(out, point[2]);
  out.push_back(']');
}

void AppendValue(std::string& out, double value) {
  AppendDouble(out, value);
}

// An absent nominal or actual becomes null, so the member is present either way.
void AppendValue(std::string& out, const std::optional<double>& value) {
  if (value) {
    AppendDouble(out, *value);
  } else {
    out.append("null");
  }
}

void AppendValue(std::string& out, const Point3& point) {
  AppendTriple(out, point);
}

void AppendValue(std::string& out, std::string_view text) {
  AppendString(out, text);
}

// ,"name":value
template <typename Value>
void AppendMember(std::string& out, std::string_view name, const Value& value) {
  // The leading comma means each object must open with a member written without one, as name does
  // in a characteristic and target does in a pair.
  out.append(",\"").append(name).append("\":");
  AppendValue(out, value);
}

void AppendNumbers(std::string& out,
                   std::initializer_list<std::pair<std::string_view, double>> members) {
  for (const auto& [name, value] : members) AppendMember(out, name, value);
}

void AppendCharacteristic(std::string& out, const Characteristic& c) {
  out.append("{\"name\":");
  AppendString(out, c.name);
  AppendMember(out, "nominal", c.nominal);
  AppendMember(out, "actual", c.actual);
  AppendNumbers(out, {{"deviation", c.deviation},
                      {"lowerTolerance", c.lower_tol},
                      {"upperTolerance", c.upper_tol}});
  AppendMember(out, "status", std::string_view(StatusText(c.pass)));
  out.push_back('}');
}

void AppendPair(std::string& out, const TargetPair& pair) {
  // The doubled brace is fmt's escape for a literal {, which opens the pair's object.
  fmt::format_to(std::back_inserter(out), "{{\"target\":{}", pair.target);
  // Pointers keep the three points themselves out of the initializer list.
  for (const auto& [name, point] :
       {std::pair{"nominal", &pair.nominal}, std::pair{"direction", &pair.direction},
        std::pair{"actual", &pair.actual}}) {
    AppendMember(out, name, *point);
  }
  AppendNumbers(out, {{"deviation", pair.deviation},
                      {"plusTolerance", pair.plus_tol},
                      {"minusTolerance", pair.minus_tol},
                      {"outOfTolerance", pair.excess}});
  AppendMember(out, "status", std::string_view(StatusText(pair.InTolerance())));
  out.push_back('}');
}

Json FeatureJson(const InspectedFeature& feature) {
  Json rows = Json::array();
  for (const FeatureRow& row : feature.rows) {
    rows.push_back({{"row", row.row},
                    {"actual", row.actual},
                    {"nominal", row.nominal},
                    {"plusTolerance", row.plus_tol},
                    {"minusTolerance", row.minus_tol},
                    {"deviation", row.deviation},
                    {"outOfTolerance", row.excess},
                    {"status", StatusText(row.InTolerance())}});
  }
  return {{"kind", FeatureKindName(feature.kind)},
          {"type", feature.type},
          {"name", feature.name},
          {"rows", std::move(rows)}};
}

template <typename Item, typename Append>
void AppendArray(std::string& out, const char* name, const std::vector<Item>& items,
                 Append append) {
  // An empty vector gives "name":[]; otherwise each element starts a line, the first right after
  // the bracket and the rest after a comma.
  out.append(",\n\"").append(name).append("\":[");
  for (std::size_t i = 0; i < items.size(); ++i) {
    out.append(i == 0 ? "\n" : ",\n");
    append(out, items[i]);
  }
  out.push_back(']');
}

}  // namespace

// The document is written member by member, each array element on a line
// of its own, so no tree of the whole run is ever built.
std::string JsonText(const RunResults& results) {
  std::string out;
  // A size guess from the counts of pairs and points, so that the text is seldom reallocated while
  // it grows; a larger document still grows past it.
  out.reserve(640 * results.pairs.size() + 80 * results.points.size() + 4096);
  out.append("{\"format\":").append(Json(kJsonFormatName).dump());
  out.append(",\"formatVersion\":1,\n\"run\":").append(RunJson(results).dump());
  AppendArray(out, "characteristics", Characteristics(results), AppendCharacteristic);
  AppendArray(out, "pairs", results.pairs, AppendPair);
  AppendArray(out, "points", results.points, AppendTriple);
  out.append(",\n\"feature\":");
  // A run with no inspected feature has "feature":null.
  out.append(results.feature ? FeatureJson(*results.feature).dump() : "null");
  out.append("}\n");
  return out;
}

}  // namespace kenvar::results
