#pragma once
// A run's characteristics as an SPC tool takes them, one per toleranced
// value the report shows: each target's deviation (its report row "n DS":
// nominal 0, actual and deviation the deviation) and each row of the
// inspected feature ("NAME DI", "NAME FM", ...). CSV, JSON and QIF all list
// these, so the three agree.

#include <optional>
#include <string>
#include <vector>

#include "results/run_results.h"

namespace kenvar::results {

struct Characteristic {
  std::string name;
  std::optional<double> nominal;  // none for a row that only carries a tolerance
  std::optional<double> actual;
  double deviation = 0;
  double lower_tol = 0;  // -minus
  double upper_tol = 0;  // +plus
  bool pass = true;
  bool angular = false;
};

std::vector<Characteristic> Characteristics(const RunResults& results);

// "PASS" or "FAIL".
const char* StatusText(bool pass);
// Every characteristic passes.
bool RunPasses(const RunResults& results);

}  // namespace kenvar::results
