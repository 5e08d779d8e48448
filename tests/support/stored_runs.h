#pragma once
// Runs to store: a target scan of one target, as the results database and
// the windows reading it take them.
#include <string>

#include "results/run_results.h"

namespace kenvar::testing {

// A target scan of one target whose deviation is `deviation` (tolerance
// 0.05 both ways), finished at `time`.
inline results::RunResults TargetRunOf(const std::string& id, const std::string& time,
                                       const std::string& part, double deviation) {
  results::RunResults run;
  run.run.id = id;
  run.run.time = time;
  run.run.version = "0.1.0";
  run.run.agent = "Kenvar.VododAzaz";
  run.run.part = part;
  run.run.plane = "XY";
  run.run.machine = "CMM1";
  const double excess = deviation > 0.05    ? deviation - 0.05
                        : deviation < -0.05 ? deviation + 0.05
                                            : 0;
  run.pairs = {
      {1, {220, 100, 20}, {1, 0, 0}, {220 + deviation, 100, 20}, deviation, 0.05, 0.05, excess}};
  return run;
}

}  // namespace kenvar::testing
