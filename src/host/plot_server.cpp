/*
 * Each public Plot overload forwards its arguments, including the by-reference outputs, to the
 * matching virtual Do... member through Guarded, so a server overrides only the call shapes it
 * serves. Guarded returns the callable's result and turns a std::exception into false.
 * By-reference values that the server changed before it threw keep those changes.
 */
#include "host/plot_server.h"

#include <exception>

namespace kenvar::host {
namespace {

// A template on the callable, so each overload's lambda, which captures every argument by
// reference, is called directly.
template <class Fn>
bool Guarded(Fn&& fn) {
  try {
    return fn();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool PlotServer::Plot(Agent& agent, ui::PictureBox& picture, bool& plot_state,
                      const std::string& target_file, const std::string& data_file, double plus_tol,
                      double minus_tol, double& magnification, int& view_no) {
  return Guarded([&] {
    return DoPlotTarget(agent, picture, plot_state, target_file, data_file, plus_tol, minus_tol,
                        magnification, view_no);
  });
}

bool PlotServer::Plot(Agent& agent, ui::PictureBox& picture, bool& plot_state,
                      const std::string& file_name, int& view_no) {
  return Guarded([&] { return DoPlotUnknown(agent, picture, plot_state, file_name, view_no); });
}

bool PlotServer::Plot(Agent& agent, ui::PictureBox& picture, bool& plot_state,
                      double& magnification, const std::string& mode,
                      const std::string& data_source, double& plot_value) {
  return Guarded([&] {
    return DoPlotWithMode(agent, picture, plot_state, magnification, mode, data_source, plot_value);
  });
}

bool PlotServer::Plot(Agent& agent, ui::PictureBox& picture, bool& plot_state,
                      double& magnification, const std::string& data_source, double& plot_value) {
  return Guarded([&] {
    return DoPlotFit(agent, picture, plot_state, magnification, data_source, plot_value);
  });
}

}  // namespace kenvar::host
