/*
 * A null result is skipped silently; a non-empty reason from storage_.Store is printed with the
 * command and the database's shown URL, and nothing more happens.
 */
#include "results_storage.h"

#include <cstdio>

namespace kenvar::app {

void RunStorage::Store(const results::RunResults* results) {
  if (results == nullptr) return;
  const std::string why = storage_.Store(*results);
  if (why.empty()) return;
  std::fprintf(stderr, "kenvar %s: the results were not stored in %s: %s\n", command_.c_str(),
               storage_.ShownUrl().c_str(), why.c_str());
}

}  // namespace kenvar::app
