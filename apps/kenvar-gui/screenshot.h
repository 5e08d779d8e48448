#pragma once
// kenvar-gui --screenshot FORM FILE.png: a scripted start that shows the
// form, grabs its window as the presenter draws it and leaves, so anyone can
// look at a form without a display (QT_QPA_PLATFORM=offscreen).
// frmTargetScanReport runs a whole target-file scan (wizard, Play, Next)
// and takes the finished report; frmUnknownPlot the same run with the scan
// plot chosen as its finish. FormInspectionRpt measures a feature of the
// simulated part and takes its inspection report with a few entries typed.
// "host" takes the host window once the machine chosen last has connected
// (its lamps lit), or on the simulated machine.

#include <string>

namespace kenvar::app {

class HostWindow;

struct ScreenshotRequest {
  std::string form;  // a form's name, or "host" for the host window
  std::string file;
  // The scripted start: a message box (frmMessageBox) or an agent by ProgID.
  int options = 0;
  std::string text = "The scan data file could not be written.";
  std::string title = "Kenvar";
  std::string start_prog_id;
  std::string command_line;
  // A wizard's page (frmVododAzaz, frmUnknown: a run of "Kenvar.VododAzaz",
  // "Ulmaro.Measure" walked to it).
  int page = 1;
  // frmVododAzaz on page 5: Play pressed, the picture taken while it plays.
  bool play = false;
  // FormInspectionRpt: the feature measured and the report's tab shown (by
  // its place on the strip, 1 first; 0: the tab the entries end on).
  std::string feature = "circle";
  int tab = 0;
};

// Runs the scripted start on the Qt loop; returns the exit status.
int TakeScreenshot(const ScreenshotRequest& request, HostWindow& host_window);

}  // namespace kenvar::app
