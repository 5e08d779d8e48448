/*
 * Reads scan data files, brings actual points into the unit of the targets, and passes the points
 * to the plot drawers. Every drawing is written to the same picture path in the host's temporary
 * folder.
 */
#include "sim/companions/plot_drawing.h"

#include "platform/error.h"
#include "platform/host_directories.h"
#include "platform/length_units.h"
#include "sim/companions/output_agents.h"
#include "sim/output/output_command.h"
#include "sim/output/scan_data_reader.h"
#include "sim/plot/fit_plot.h"

namespace kenvar::sim::companions {
namespace {

double Millimetres(std::optional<output::LengthUnit> unit) {
  return platform::MillimetresPerUnit(unit == output::LengthUnit::Inch);
}

// Actual points in the unit of the targets they are compared with.
output::ScanPoints InUnit(output::ScanData data, std::optional<output::LengthUnit> flag,
                          std::optional<output::LengthUnit> wanted) {
  // A trailing flag wins over the unit stored in the actual file, and a missing unit counts as
  // millimetres. With actuals in inches and targets in millimetres, scale is 25.4 / 1 = 25.4, so
  // 1.0 becomes 25.4.
  const double scale = Millimetres(flag ? flag : data.unit) / Millimetres(wanted);
  if (scale != 1) {
    for (auto& p : data.points) {
      p.x *= scale;
      p.y *= scale;
      p.z *= scale;
    }
  }
  return std::move(data.points);
}

}  // namespace

std::filesystem::path PlotPicturePath() {
  return std::filesystem::path(platform::HostTempDirectory()) / "tmpEmfFile.emf";
}

plot::PlotOutcome DrawTargetFiles(const std::filesystem::path& target_file,
                                  const std::string& actual_file, double plus, double minus,
                                  double magnification, int view, plot::PictureSize size) {
  const auto targets = output::ReadScanData(target_file);
  const auto [actual_path, unit] = output::FileWithUnit(actual_file);
  plot::TargetPlotRequest request;
  request.targets = targets.points;
  request.actuals = InUnit(output::ReadScanData(actual_path), unit, targets.unit);
  request.plus_tolerance = plus;
  request.minus_tolerance = minus;
  request.magnification = magnification;
  request.view = view;
  request.size = size;
  return plot::DrawTargetPlot(PlotPicturePath(), request);
}

plot::PlotOutcome DrawUnknownFile(const std::string& file, int view, plot::PictureSize size) {
  // The unit flag is split off from the path and not used; the points are plotted as stored.
  const auto [path, unit] = output::FileWithUnit(file);
  const auto data = output::ReadScanData(path);
  return plot::DrawScanPlot(PlotPicturePath(), data.points, view, size);
}

FitPlotDrawn DrawRunFit(fit::FitKind kind, const std::string& option, double magnification,
                        plot::PictureSize size) {
  const std::string source = RunScanDataFile();
  // An empty file name stops the plot before any file is read.
  if (source.empty()) throw Error(5, "Grafel", "there is no scan data to plot");
  plot::FitPlotRequest request;
  request.points = output::ReadScanData(source).points;
  fit::FitOptions options;
  // Text that CompensationFromText does not recognise keeps the default compensation.
  if (const auto compensation = fit::CompensationFromText(option)) {
    options.compensation = *compensation;
  }
  request.result = fit::Fit(kind, request.points, options);
  request.magnification = magnification;
  request.size = size;
  // The magnification returned is the one DrawFitPlot reports, paired with the fit's form error.
  const double used = plot::DrawFitPlot(PlotPicturePath(), request);
  return {used, request.result.form_error};
}

}  // namespace kenvar::sim::companions
