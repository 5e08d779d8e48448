#pragma once
// The texts of the commands a scan's finish appends: the output command of
// each agent, the best-fit plot command, and the target report and target
// plot commands. Every number is written with "." whatever the locale: the
// receivers split their arguments at commas.

#include <optional>
#include <string>

#include "host/scan_settings.h"

namespace kenvar::agent {

// "AG Pontel.OutputTo DATA /I|/M,FILE" (format 4, IGES, without the unit);
// none for a format no output agent writes (1 CSV, 2 CADL, 3 DXF, 4 IGES).
std::optional<std::string> PontelOutputCommand(int output_format, const std::string& scan_data,
                                               bool inches, const std::string& file_name);

// "AG Tabrel.Write N,F,AXES,FILE" and for Q-Data (format 4) ",PART,PIECE,R"
// after it; none for a format no writer takes (1 CSV, 2 DXF, 3 IGES,
// 4 Q-Data, 5 CADL).
std::optional<std::string> TabrelWriteCommand(int output_format, long targets,
                                              const std::string& axes, const std::string& file_name,
                                              const host::QDataFields& q_data);

// The best-fit plot command of the fitted feature type; empty for a type
// without a plot agent.
std::string FitPlotCommand(int fit_feature_type, double magnification,
                           const std::string& probe_comp_type);

// What the target report and the target plot commands share:
// "TARGET,DATA /I|/M,PLUS,MINUS".
std::string TargetReportFields(const std::string& target_file, const std::string& data_file,
                               bool file_inch, const std::string& plus_tol,
                               const std::string& minus_tol);

}  // namespace kenvar::agent
