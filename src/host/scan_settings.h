#pragma once
// host::ScanSettings: the one process-wide record of the choices the scan
// agents, their wizards and the report dialogs share.

#include <memory>
#include <string>

namespace kenvar::host {

class Object;

struct QData {
  std::string part;
  std::string piece;
  double r = 0;
};

struct ScanSettings {
  bool BestFit = false;
  int FitFeatureType = 0;
  bool PlotPoints = false;
  bool DisplayTargetReport = true;
  int OutputFormat = 0;
  bool ShowFitPlot = false;
  double Magnification = 1;
  std::shared_ptr<Object> FitPlotObject;
  bool NoCode = false;
  bool ScanRunActive = false;
  int ScanModeValue = 0;
  bool SoftProbe = false;
  bool ProbeComp = true;
  bool AnalogOptionsEnabled = false;
  bool ThirdAxisData = false;
  bool AppendData = false;
  QData QDataFields;
  std::string DepIndAxis = "XY";
  std::string AutoTrackDirection = "+X";
  long LanguageId = 0;
  bool PlotDataLoaded = false;
};

ScanSettings& SharedScanSettings();

}  // namespace kenvar::host
