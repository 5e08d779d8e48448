#pragma once
// host::ScanSettings: the process-wide scan settings record. Placeholder with
// the fields the inspection report uses, until the full contract lands.

#include <memory>

#include "host/plot_server.h"

namespace kenvar::host {

struct ScanSettings {
  bool show_fit_plot = false;
  double magnification = 0;
  std::shared_ptr<PlotServer> fit_plot_object;
  bool plot_data_loaded = false;
};

inline ScanSettings& SharedScanSettings() {
  static ScanSettings settings;
  return settings;
}

}  // namespace kenvar::host
