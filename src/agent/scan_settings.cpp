/*
 * Holds one ScanSettings object that every caller of SharedScanSettings shares, created on first
 * use.
 */
#include "agent/interim_contracts.h"

namespace kenvar::host {

ScanSettings& SharedScanSettings() {
  static ScanSettings settings;
  return settings;
}

}  // namespace kenvar::host
