/*
 * Parses the plot command for this agent's kind, draws the picture file, then delivers it by
 * output code: bit 1 adds the path to the host's report, bit 2 prints it. Fit plots read no output
 * code and keep the default, the report window.
 */
#include "sim/companions/plot_agents.h"

#include "platform/error.h"
#include "sim/companions/plot_drawing.h"
#include "sim/plot/plot_command.h"
#include "ui/picture.h"
#include "ui/printing.h"
#include "ui/transcript.h"

namespace kenvar::sim::companions {
namespace {

constexpr int kReportWindow = 1;
constexpr int kPrinter = 2;

void Print(const std::string& path) {
  const auto picture = ui::Picture::Load(path);
  ui::Printer& printer = ui::CurrentPrinter();
  printer.PaintPicture(*picture, 0, 0, printer.ScaleWidth(), printer.ScaleHeight());
  printer.EndDoc();
}

}  // namespace

bool PlotAgent::Run(const std::string& command_line) {
  int output = kReportWindow;
  if (kind_ == Kind::Target) {
    const auto c = plot::ParseTargetPlotCommand(command_line);
    std::string actual = c.actual.string();
    // The unit goes back onto the actual file's name, where DrawTargetFiles splits it off again;
    // "a.txt" in inches becomes "a.txt /I".
    if (c.actual_unit) actual += c.actual_unit == output::LengthUnit::Inch ? " /I" : " /M";
    DrawTargetFiles(c.target, actual, c.plus_tolerance, c.minus_tolerance, c.magnification, c.view,
                    {});
    output = c.output;
  } else if (kind_ == Kind::Unknown) {
    const auto c = plot::ParseUnknownPlotCommand(command_line);
    DrawUnknownFile(c.scan_data.string(), c.view, {});
    output = c.output;
  } else {
    const auto c = plot::ParseFitPlotCommand(command_line);
    DrawRunFit(*fit_kind_, c.option, c.magnification, {});
  }
  Deliver(output);
  return true;
}

void PlotAgent::Deliver(int output_code) {
  // Only 1, 2 and 3 pass; 0 or 4 is refused before anything is delivered.
  if (output_code < kReportWindow || output_code > (kReportWindow | kPrinter)) {
    throw Error(5, name_, "the output code " + std::to_string(output_code) + " is not 1, 2 or 3");
  }
  const std::string path = PlotPicturePath().string();
  if (output_code & kReportWindow) {
    // If the host has closed, the report copy is skipped without an error.
    if (const auto core = core_.lock()) core->report.AddPicture(path);
  }
  if (output_code & kPrinter) {
    try {
      Print(path);
    } catch (const Error& error) {
      // A printing error is raised again under this agent's name, with its number and description
      // kept.
      throw Error(error.Number(), name_, error.Description());
    }
  }
  ui::RecordEvent("plot drawn", {{"agent", name_}, {"file", path}, {"output", output_code}});
}

}  // namespace kenvar::sim::companions
