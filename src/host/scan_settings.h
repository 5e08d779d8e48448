#pragma once
// The process-wide scan settings. (Provisional: the fields the report
// dialogs use, until the full record lands.)

#include <memory>

#include "host/plot_server.h"

namespace kenvar::host {

struct ScanSettings {
  bool ShowFitPlot = false;
  double Magnification = 0;
  std::shared_ptr<PlotServer> FitPlotObject;
  bool PlotDataLoaded = false;
};

ScanSettings& SharedScanSettings();

}  // namespace kenvar::host
