#pragma once
// The plot servers of the simulated host: "Grafel.PlotTarget",
// "Grafel.PlotUnknown" and one best-fit server per feature. Each draws into
// "tmpEmfFile.emf" (plot_drawing.h), shows the picture in the picture
// control and hands back the magnification and view it used.

#include "host/plot_server.h"
#include "sim/fit/best_fit.h"

namespace kenvar::sim::companions {

class TargetPlotServer : public host::PlotServer {
 protected:
  bool DoPlotTarget(host::Agent& agent, ui::PictureBox& picture, bool& plot_state,
                    const std::string& target_file, const std::string& data_file, double plus_tol,
                    double minus_tol, double& magnification, int& view_no) override;
};

class UnknownPlotServer : public host::PlotServer {
 protected:
  bool DoPlotUnknown(host::Agent& agent, ui::PictureBox& picture, bool& plot_state,
                     const std::string& file_name, int& view_no) override;
};

// Fits the run's scan data to its feature; the plot value is the form error.
class FitPlotServer : public host::PlotServer {
 public:
  explicit FitPlotServer(fit::FitKind kind) : kind_(kind) {}

 protected:
  bool DoPlotWithMode(host::Agent& agent, ui::PictureBox& picture, bool& plot_state,
                      double& magnification, const std::string& mode,
                      const std::string& data_source, double& plot_value) override;
  bool DoPlotFit(host::Agent& agent, ui::PictureBox& picture, bool& plot_state,
                 double& magnification, const std::string& data_source,
                 double& plot_value) override;

 private:
  bool Draw(ui::PictureBox& picture, bool& plot_state, double& magnification,
            const std::string& mode, double& plot_value);
  fit::FitKind kind_;
};

}  // namespace kenvar::sim::companions
