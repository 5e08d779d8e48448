#include "agent/target_report_post.h"

#include <exception>
#include <optional>

#include "agent/target_report.h"
#include "agent/target_report_command_line.h"
#include "i18n/describe_error.h"
#include "i18n/message_box.h"
#include "platform/number_text.h"
#include "pointfiles/file_error_messages.h"
#include "pointfiles/list_extremes.h"
#include "pointfiles/point_readers.h"
#include "pointfiles/point_rows.h"
#include "pointfiles/scan_point_store.h"
#include "pointfiles/text_routines.h"
#include "ui/event_loop.h"

namespace kenvar::agent {
namespace {

using pointfiles::PointFormat;
using pointfiles::ScanPoints;

constexpr const char* kMessageTitle = "TargetReport";

void ShowError(const std::string& text) {
  i18n::ShowMessage(text, i18n::message_options::kCritical, std::string(kMessageTitle));
}

std::string Record(std::string_view prefix, double value) {
  char buffer[platform::kMaxNumberTextLength];
  const std::size_t length =
      platform::WriteNumberText(buffer, value, platform::NumberTextStyle::kReal);
  std::string text;
  text.reserve(prefix.size() + length);
  text.append(prefix).append(buffer, length);
  return text;
}

std::int32_t ReadActuals(const std::string& path, bool host_inch, bool file_inch) {
  const std::string extension = pointfiles::FileExtension(path);
  const auto format = pointfiles::FormatOfExtension(extension);
  if (!format || *format == PointFormat::kTarget) {
    ShowError("The scan data file \"" + path +
              "\" is not of a known kind (.cdl, .csv, .dxf or .igs): no points are reported.");
    return 0;
  }
  return pointfiles::ReadActualRows(*format, path, host_inch, file_inch).rows;
}

void Post(TargetReport& agent, host::CommonData& common, std::string_view command_line) {
  const TargetReportParse parse = ParseTargetReportCommandLine(command_line);
  if (!parse.request) {
    ShowError("Target report: " + parse.error + ".");
    return;
  }
  const TargetReportRequest& request = *parse.request;
  const bool host_inch = common.Inches();
  std::int32_t targets = 0;
  std::int32_t actuals = 0;
  {
    const pointfiles::ScopedFileErrorMessages file_errors;
    targets = pointfiles::ReadTargetRows(request.target_file, host_inch).rows;
    actuals = ReadActuals(request.data_file, host_inch, request.data_inch.value_or(host_inch));
  }
  const auto pairs = static_cast<std::int32_t>(pointfiles::MinOfList(targets, actuals));
  if (!agent.InternalSendCommand(HeadingRecords(request.plus_tolerance, request.minus_tolerance,
                                                request.column_heading))) {
    return;
  }
  for (std::int32_t pair = 1; pair <= pairs; ++pair) {
    if (!agent.InternalSendCommand(PairRecords(pair))) return;
    common.SetS6A(0, common.S6A(0) - 1);
    if (!agent.InternalSendCommand(host::Command("RP &ANPMDO:DS"))) return;
    if (pair % kPairsPerEventPass == 0) {
      ui::Loop().DoEvents();
      if (agent.Ended()) return;  // aborted or terminated meanwhile
    }
  }
}

}  // namespace

host::Command HeadingRecords(const std::string& plus_tolerance, const std::string& minus_tolerance,
                             bool column_heading) {
  std::vector<std::string> texts{"DV 8,2," + plus_tolerance, "DV 8,3," + minus_tolerance,
                                 "DV 8,1,0"};
  if (column_heading) texts.emplace_back("RP ANPMDO");
  return host::Command::List(std::move(texts));
}

host::Command PairRecords(std::int32_t pair) {
  const auto& actual = ScanPoints().ActualPoints[pair];
  const auto& target = ScanPoints().TargetPoints[pair];
  using pointfiles::kI;
  using pointfiles::kJ;
  using pointfiles::kK;
  using pointfiles::kX;
  using pointfiles::kY;
  using pointfiles::kZ;
  const double deviation = target[kI] * (actual[kX] - target[kX]) +
                           target[kJ] * (actual[kY] - target[kY]) +
                           target[kK] * (actual[kZ] - target[kZ]);
  return host::Command::List({Record("DV 2,0,", actual[kX]), Record("DV 2,1,", target[kX]),
                              Record("DV 3,0,", actual[kY]), Record("DV 3,1,", target[kY]),
                              Record("DV 4,0,", actual[kZ]), Record("DV 4,1,", target[kZ]),
                              Record("DV 8,0,", deviation), "RP #&AN:X,Y,Z"});
}

void PostTargetReport(TargetReport& agent, const std::shared_ptr<host::CommonData>& common,
                      std::string_view command_line) {
  if (!common) {
    ShowError("Target report: the host's common data is not available; nothing is reported.");
    return;
  }
  try {
    Post(agent, *common, command_line);
  } catch (const ui::StuckRun&) {
    throw;
  } catch (const Error& error) {
    ShowError("Target report: " + i18n::DescribeError(error));
  } catch (const std::exception& error) {
    ShowError(std::string("Target report: ") + error.what());
  }
}

}  // namespace kenvar::agent
