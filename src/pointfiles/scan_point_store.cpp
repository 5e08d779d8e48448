/*
 * Builds the one store on first call and returns it thereafter.
 */
#include "pointfiles/scan_point_store.h"

namespace kenvar::pointfiles {

ScanPointStore& ScanPoints() {
  static ScanPointStore store;
  return store;
}

}  // namespace kenvar::pointfiles
