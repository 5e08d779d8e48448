#pragma once
// What the plot servers ("Grafel.Plot...") and the plot agents
// ("Mirvat.Plot...") draw: the target and unknown scan plots from their
// files and the best-fit plots from the run's scan data, each into
// "tmpEmfFile.emf" in the host's temporary folder (the name the host
// expects; the content is a PNG picture). Failures raise kenvar::Error.

#include <filesystem>
#include <optional>
#include <string>

#include "sim/fit/best_fit.h"
#include "sim/plot/canvas.h"
#include "sim/plot/scan_plots.h"

namespace kenvar::sim::companions {

std::filesystem::path PlotPicturePath();

// `actual_file` may end in " /I" or " /M".
plot::PlotOutcome DrawTargetFiles(const std::filesystem::path& target_file,
                                  const std::string& actual_file, double plus, double minus,
                                  double magnification, int view, plot::PictureSize size);
// `file` may end in " /I" or " /M".
plot::PlotOutcome DrawUnknownFile(const std::string& file, int view, plot::PictureSize size);

struct FitPlotDrawn {
  double magnification = 1;
  double form_error = 0;
};
// `option` is the probe compensation of a line ("+X" ...) or "PartialArc".
FitPlotDrawn DrawRunFit(fit::FitKind kind, const std::string& option, double magnification,
                        plot::PictureSize size);

}  // namespace kenvar::sim::companions
