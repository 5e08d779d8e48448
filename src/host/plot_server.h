#pragma once
// host::PlotServer: a plot server ("Grafel.PlotTarget", "Grafel.PlotUnknown",
// "Grafel.PlotPlane" ... "Grafel.PlotEllipse"). Plot draws into the picture
// control and leaves the drawn picture in "tmpEmfFile.emf" in the host's
// temporary directory; it returns true on success. Values passed by
// reference may be changed by the server: the plot-state flag (the data are
// loaded), the magnification (0 asks the server to choose), the view number
// and the plot value.
//
// One call shape per kind of server; a server answers only its own shape and
// the others return false. Servers override the Do... members; Plot never
// lets an exception out (a throwing server counts as a failed plot).

#include <string>

#include "host/object.h"

namespace kenvar::ui {
class PictureBox;
}

namespace kenvar::host {

class Agent;

class PlotServer : public Object {
 public:
  // Target scan: actual against nominal points. `data_file` carries " /I"
  // or " /M" after the file name.
  bool Plot(Agent& agent, ui::PictureBox& picture, bool& plot_state, const std::string& target_file,
            const std::string& data_file, double plus_tol, double minus_tol, double& magnification,
            int& view_no);
  // Unknown-contour scan: the points of `file_name` (" /I" or " /M" after it).
  bool Plot(Agent& agent, ui::PictureBox& picture, bool& plot_state, const std::string& file_name,
            int& view_no);
  // Line and circle fits: `mode` is the probe compensation ("off", "+x" ...)
  // for a line and "PartialArc" for a circle.
  bool Plot(Agent& agent, ui::PictureBox& picture, bool& plot_state, double& magnification,
            const std::string& mode, const std::string& data_source, double& plot_value);
  // Other fits (plane, sphere, cylinder, cone, ellipse). `data_source` is
  // "INTERNAL", "USER", "FLTRDATA" or "SCANDATA".
  bool Plot(Agent& agent, ui::PictureBox& picture, bool& plot_state, double& magnification,
            const std::string& data_source, double& plot_value);

 protected:
  virtual bool DoPlotTarget(Agent& agent, ui::PictureBox& picture, bool& plot_state,
                            const std::string& target_file, const std::string& data_file,
                            double plus_tol, double minus_tol, double& magnification,
                            int& view_no) {
    return false;
  }
  virtual bool DoPlotUnknown(Agent& agent, ui::PictureBox& picture, bool& plot_state,
                             const std::string& file_name, int& view_no) {
    return false;
  }
  virtual bool DoPlotWithMode(Agent& agent, ui::PictureBox& picture, bool& plot_state,
                              double& magnification, const std::string& mode,
                              const std::string& data_source, double& plot_value) {
    return false;
  }
  virtual bool DoPlotFit(Agent& agent, ui::PictureBox& picture, bool& plot_state,
                         double& magnification, const std::string& data_source,
                         double& plot_value) {
    return false;
  }
};

}  // namespace kenvar::host
