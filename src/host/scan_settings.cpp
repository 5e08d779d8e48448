/*
 * Holds the single process-wide ScanSettings record as a function-local static, created on first
 * call.
 */
#include "host/scan_settings.h"

namespace kenvar::host {

ScanSettings& SharedScanSettings() {
  static ScanSettings settings;
  return settings;
}

}  // namespace kenvar::host
