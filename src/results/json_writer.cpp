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

}  // namespace

std::string JsonText(const RunResults& results) {
  Json json = {{"format", kJsonFormatName}, {"formatVersion", 1}, {"run", RunJson(results)}};
  Json characteristics = Json::array();
  for (const Characteristic& c : Characteristics(results)) {
    characteristics.push_back(CharacteristicJson(c));
  }
  json["characteristics"] = std::move(characteristics);
  Json pairs = Json::array();
  for (const TargetPair& pair : results.pairs) pairs.push_back(PairJson(pair));
  json["pairs"] = std::move(pairs);
  json["points"] = results.points;
  json["feature"] = results.feature ? FeatureJson(*results.feature) : Json(nullptr);
  return json.dump(1) + "\n";
}

}  // namespace kenvar::results
