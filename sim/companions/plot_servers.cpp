/*
 * Each plot server draws with the plot drawing functions at the picture control's pixel size and
 * writes back what the drawing reports: the magnification and view, or the fit's form error. It
 * then loads the drawn picture file into the control and sets the caller's plot state. The fit
 * server splits its kinds between its two entry points. Line and circle fits answer only the call
 * with a mode, and every other kind answers only the plain fit call. A refused call returns false
 * and leaves its outputs untouched. The agent argument is not used.
 */
#include "sim/companions/plot_servers.h"

#include "sim/companions/plot_drawing.h"
#include "ui/controls/picture_box.h"

namespace kenvar::sim::companions {
namespace {

// The picture control's size in pixels (15 twips a pixel); the default
// picture size when the control has none.
plot::PictureSize SizeOf(const ui::PictureBox& picture) {
  plot::PictureSize size;
  // Below 150 twips on either side (10 pixels), the default size is kept. For example, 3000 by
  // 1500 twips gives 200 by 100 pixels.
  if (picture.Width() >= 150 && picture.Height() >= 150) {
    size = {picture.Width() / 15, picture.Height() / 15};
  }
  return size;
}

void Show(ui::PictureBox& picture, bool& plot_state) {
  picture.LoadPictureFile(PlotPicturePath().string());
  // The caller's plot state is set only after the picture has been loaded.
  plot_state = true;
}

}  // namespace

bool TargetPlotServer::DoPlotTarget(host::Agent&, ui::PictureBox& picture, bool& plot_state,
                                    const std::string& target_file, const std::string& data_file,
                                    double plus_tol, double minus_tol, double& magnification,
                                    int& view_no) {
  const auto drawn = DrawTargetFiles(target_file, data_file, plus_tol, minus_tol, magnification,
                                     view_no, SizeOf(picture));
  // The drawing may choose a different magnification or view than it was given, so the values it
  // used are handed back.
  magnification = drawn.magnification;
  view_no = drawn.view;
  Show(picture, plot_state);
  return true;
}

bool UnknownPlotServer::DoPlotUnknown(host::Agent&, ui::PictureBox& picture, bool& plot_state,
                                      const std::string& file_name, int& view_no) {
  // Only the view comes back here; an unknown-contour plot has no magnification to return.
  view_no = DrawUnknownFile(file_name, view_no, SizeOf(picture)).view;
  Show(picture, plot_state);
  return true;
}

bool FitPlotServer::Draw(ui::PictureBox& picture, bool& plot_state, double& magnification,
                         const std::string& mode, double& plot_value) {
  const auto drawn = DrawRunFit(kind_, mode, magnification, SizeOf(picture));
  magnification = drawn.magnification;
  // The plot value is the fitted feature's form error.
  plot_value = drawn.form_error;
  Show(picture, plot_state);
  return true;
}

// Only the line and circle servers answer the call with a mode.
bool FitPlotServer::DoPlotWithMode(host::Agent&, ui::PictureBox& picture, bool& plot_state,
                                   double& magnification, const std::string& mode,
                                   const std::string&, double& plot_value) {
  if (kind_ != fit::FitKind::Line && kind_ != fit::FitKind::Circle) return false;
  return Draw(picture, plot_state, magnification, mode, plot_value);
}

bool FitPlotServer::DoPlotFit(host::Agent&, ui::PictureBox& picture, bool& plot_state,
                              double& magnification, const std::string&, double& plot_value) {
  if (kind_ == fit::FitKind::Line || kind_ == fit::FitKind::Circle) return false;
  // The plain fit call has no mode, so the drawing gets an empty one.
  return Draw(picture, plot_state, magnification, "", plot_value);
}

}  // namespace kenvar::sim::companions
