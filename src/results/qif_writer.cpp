// The QIF 3.0 results document: the targets as point features with their
// nominals, each target's deviation as a point profile characteristic, the
// scan's points as a measured point set, the inspected feature with its size
// and form characteristics, and the run's status, units and identity.
#include <fmt/format.h>

#include "results/characteristics.h"
#include "results/large_text.h"
#include "results/qif_document.h"
#include "results/results_file.h"
#include "results/xml_text.h"

namespace kenvar::results {

std::string QifText(const RunResults& results) {
  std::string out;
  // About what each target, point and the rest take, so the text grows once.
  ReserveLargeText(out, 1792 * results.pairs.size() + 64 * results.points.size() + 16384);
  QifDocument(results, out).Write();
  return out;
}

}  // namespace kenvar::results
