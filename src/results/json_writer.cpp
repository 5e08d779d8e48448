#include <nlohmann/json.hpp>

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

Json CharacteristicJson(const Characteristic& c) {
  Json json = {{"name", c.name}};
  json["nominal"] = c.nominal ? Json(*c.nominal) : Json(nullptr);
  json["actual"] = c.actual ? Json(*c.actual) : Json(nullptr);
  json["deviation"] = c.deviation;
  json["lowerTolerance"] = c.lower_tol;
  json["upperTolerance"] = c.upper_tol;
  json["status"] = StatusText(c.pass);
  return json;
}

Json PairJson(const TargetPair& pair) {
  return {{"target", pair.target},
          {"nominal", pair.nominal},
          {"direction", pair.direction},
          {"actual", pair.actual},
          {"deviation", pair.deviation},
          {"plusTolerance", pair.plus_tol},
          {"minusTolerance", pair.minus_tol},
          {"outOfTolerance", pair.excess},
          {"status", StatusText(pair.InTolerance())}};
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

template <typename Item, typename ToJson>
void AppendArray(std::string& out, const char* name, const std::vector<Item>& items,
                 ToJson to_json) {
  out.append(",\n\"").append(name).append("\":[");
  for (std::size_t i = 0; i < items.size(); ++i) {
    out.append(i == 0 ? "\n" : ",\n").append(to_json(items[i]).dump());
  }
  out.push_back(']');
}

}  // namespace

// The document is written member by member, each array element on a line
// of its own, so no tree of the whole run is ever built.
std::string JsonText(const RunResults& results) {
  std::string out;
  out.reserve(640 * results.pairs.size() + 80 * results.points.size() + 4096);
  out.append("{\"format\":").append(Json(kJsonFormatName).dump());
  out.append(",\"formatVersion\":1,\n\"run\":").append(RunJson(results).dump());
  AppendArray(out, "characteristics", Characteristics(results), CharacteristicJson);
  AppendArray(out, "pairs", results.pairs, PairJson);
  AppendArray(out, "points", results.points, [](const Point3& point) { return Json(point); });
  out.append(",\n\"feature\":");
  out.append(results.feature ? FeatureJson(*results.feature).dump() : "null");
  out.append("}\n");
  return out;
}

}  // namespace kenvar::results
