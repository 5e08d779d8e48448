/*
 * Builds the command texts by concatenating the given arguments. The output builders give no
 * command for a format outside their range, and the plot builder gives an empty string for an
 * unknown feature type, so callers test the result before posting.
 */
#include "agent/finish_commands.h"

#include "platform/number_format.h"
#include "platform/number_text.h"

namespace kenvar::agent {
namespace {

const char* UnitFlag(bool inches) {
  // The flag is joined to the preceding argument with a space, inside the same comma-separated
  // field.
  return inches ? " /I" : " /M";
}

}  // namespace

std::optional<std::string> PontelOutputCommand(int output_format, const std::string& scan_data,
                                               bool inches, const std::string& file_name) {
  if (output_format < 1 || output_format > 4) return std::nullopt;
  // For example, format 2, "SCANDATA", inches and "a.txt" give "AG Pontel.OutputTo SCANDATA
  // /I,a.txt". Format 4 gives "AG Pontel.OutputTo SCANDATA,a.txt".
  const std::string unit = output_format == 4 ? "" : UnitFlag(inches);
  return "AG Pontel.OutputTo " + scan_data + unit + "," + file_name;
}

std::optional<std::string> TabrelWriteCommand(int output_format, long targets,
                                              const std::string& axes, const std::string& file_name,
                                              const host::QDataFields& q_data) {
  if (output_format < 1 || output_format > 5) return std::nullopt;
  // For example, 10 targets, format 1, axes "XY" and file "f" give "AG Tabrel.Write 10,1,XY,f".
  std::string text = "AG Tabrel.Write " + std::to_string(targets) + "," +
                     std::to_string(output_format) + "," + axes + "," + file_name;
  if (output_format == 4) {
    text += "," + platform::ToPointDecimal(q_data.part) + "," +
            platform::ToPointDecimal(q_data.piece) + "," + platform::RealText(q_data.r);
  }
  return text;
}

std::string FitPlotCommand(int fit_feature_type, double magnification,
                           const std::string& probe_comp_type) {
  const std::string m = platform::RealText(magnification);
  switch (fit_feature_type) {
    case host::kFitPlane:
      return "AG Mirvat.PlotPlane " + m + ",SCANDATA";
    case host::kFitLine:
      // Only the line plot takes the probe compensation type. The circle text keeps the spaces
      // after its commas as written.
      return "AG Mirvat.PlotLine " + m + "," + probe_comp_type + ",SCANDATA";
    case host::kFitCircle:
      return "AG Mirvat.PlotCircle " + m + ", PartialArc, SCANDATA";
    case host::kFitSphere:
      return "AG Mirvat.PlotSphere " + m + ",SCANDATA";
    case host::kFitCylinder:
      return "AG Mirvat.PlotCylinder " + m + ",SCANDATA";
    case host::kFitCone:
      return "AG Mirvat.PlotCone " + m + ",SCANDATA";
    case host::kFitEllipse:
      return "AG Mirvat.PlotEllipse " + m + ",SCANDATA";
    default:
      return {};
  }
}

std::string TargetReportFields(const std::string& target_file, const std::string& data_file,
                               bool file_inch, const std::string& plus_tol,
                               const std::string& minus_tol) {
  // The unit flag follows the data file inside its field, as in the output command.
  return target_file + "," + data_file + UnitFlag(file_inch) + "," +
         platform::ToPointDecimal(plus_tol) + "," + platform::ToPointDecimal(minus_tol);
}

}  // namespace kenvar::agent
