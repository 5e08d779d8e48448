/*
 * Builds the runs the results writers are tested on. One shared run header carries part and
 * operator texts with a comma, double quotes, angle brackets, an ampersand and non-ASCII letters.
 * A target scan, an unknown scan and an inspection each start from a fresh RunResults with that
 * header. Each builder sets the kind itself, except TargetRun, which keeps the kind RunResults
 * starts with.
 */
#pragma once
// Small runs to write: a target scan of three pairs (the third out of
// tolerance), an unknown scan's points and an inspected feature, with names
// that need quoting and escaping.
#include "results/run_results.h"

namespace kenvar::results::testing {

// Also used as the part of every run the builders below make.
inline constexpr const char* kAwkwardText = "Part, \"A\" <1> & é";

inline RunInfo AwkwardRun() {
  RunInfo run;
  run.id = "0b1c6a52-8f5e-4d47-9c33-2a8f0e6b7d10";
  run.time = "2026-12-13T11:49:51";
  run.version = "0.1.0";
  run.agent = "Kenvar.VododAzaz";
  run.part = kAwkwardText;
  run.operator_id = "op, \"2\" <ß>";
  run.plane = "XY";
  run.machine = "CMM1";
  run.decimals = 4;
  return run;
}

inline RunResults TargetRun() {
  RunResults results;
  results.run = AwkwardRun();
  // In the third pair the last value, 0.02, is its 0.07 less the 0.05 beside it.
  results.pairs = {
      {1, {220, 100, 20}, {1, 0, 0}, {220.0125, 100, 20}, 0.0125, 0.05, 0.04, 0},
      {2, {200, 120, 20}, {0, 1, 0}, {200, 119.97, 20}, -0.03, 0.05, 0.04, 0},
      {3, {180, 100, 20}, {-1, 0, 0}, {179.93, 100, 20}, 0.07, 0.05, 0.04, 0.02},
  };
  return results;
}

inline RunResults UnknownRun() {
  RunResults results;
  results.kind = RunKind::kUnknownScan;
  results.run = AwkwardRun();
  // Set after the header is copied in, so only this run's agent differs from the others.
  results.run.agent = "Ulmaro.Measure";
  results.points = {{10, 20, 0.0004}, {15, 20, -0.0002}, {20, 20, 0}};
  return results;
}

inline InspectedFeature Feature(FeatureKind kind, long type) {
  InspectedFeature feature;
  feature.kind = kind;
  feature.type = type;
  feature.name = "CIR1";
  // DI is the one row with a nonzero last value: 0.0016, its 0.0216 less the 0.02 beside it. AN
  // and RO are the only rows with a flag set, and each sets a different one.
  feature.rows = {
      {"X", false, false, 200.0003, 200, 0.01, 0.01, 0.0003, 0},
      {"Y", false, false, 99.9999, 100, 0.01, 0.01, -0.0001, 0},
      {"Z", false, false, 20, 20, 0.01, 0.01, 0, 0},
      {"I", false, false, 0, 0, 0, 0, 0, 0},
      {"J", false, false, 0, 0, 0, 0, 0, 0},
      {"K", false, false, 1, 1, 0, 0, 0, 0},
      {"DI", false, false, 40.0216, 40, 0.02, 0.01, 0.0216, 0.0016},
      {"AN", true, false, 30.001, 30, 0.1, 0.1, 0.001, 0},
      {"RO", false, true, 0, 0, 0.005, 0, 0.0012, 0},
  };
  return feature;
}

// The defaults give a circle of type 4; other kinds and types reuse the same name and rows.
inline RunResults InspectionRun(FeatureKind kind = FeatureKind::kCircle, long type = 4) {
  RunResults results;
  results.kind = RunKind::kInspection;
  results.run = AwkwardRun();
  results.feature = Feature(kind, type);
  return results;
}

}  // namespace kenvar::results::testing
