#include "agent/target_report_post.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>
#include <utility>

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

// Reads one file into a fresh table: the count starts at 0 even when the
// file cannot be opened, so rows of an earlier read never count. A failed
// read keeps the rows it completed but not one it was filling.
void StartRead() {
  ScanPoints().ClearBeforeRead = true;
  ScanPoints().PointCount = 0;
  ScanPoints().CompleteRows = 0;
}

// The rows a read completed, copied out of the process-wide store: the
// sends wait, and a read started meanwhile refills the store.
template <std::size_t Columns>
std::vector<std::array<double, Columns>> CompleteRows(
    const pointfiles::PointTable<Columns>& table) {
  const std::int32_t count = std::min(ScanPoints().CompleteRows, table.UpperRow());
  std::vector<std::array<double, Columns>> rows;
  rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (std::int32_t row = 1; row <= count; ++row) rows.push_back(table[row]);
  return rows;
}

std::vector<std::array<double, 6>> ReadTargets(const std::string& path, bool host_inch) {
  StartRead();
  // A failed read has shown its message; the rows it completed are reported.
  static_cast<void>(pointfiles::ReadTARGET(path, host_inch));
  return CompleteRows(ScanPoints().TargetPoints);
}

std::vector<std::array<double, 3>> ReadActuals(const std::string& path, bool host_inch,
                                               bool file_inch) {
  StartRead();
  const std::string extension = pointfiles::FileExtension(path);
  const auto format = pointfiles::FormatOfExtension(extension);
  if (!format || *format == PointFormat::kTarget) {
    ShowError("The scan data file \"" + path +
              "\" is not of a known kind (.cdl, .csv, .dxf or .igs): no points are reported.");
    return {};
  }
  static_cast<void>(pointfiles::ReadPointFile(*format, path, host_inch, file_inch));
  return CompleteRows(ScanPoints().ActualPoints);
}

// The target and actual points paired in order, as many as the shorter list.
std::vector<PointPair> ReadPairs(const TargetReportRequest& request, bool host_inch) {
  const pointfiles::ScopedFileErrorMessages file_errors;
  const auto targets = ReadTargets(request.target_file, host_inch);
  const auto actuals =
      ReadActuals(request.data_file, host_inch, request.data_inch.value_or(host_inch));
  const auto count = static_cast<std::size_t>(pointfiles::MinOfList(
      static_cast<std::int32_t>(targets.size()), static_cast<std::int32_t>(actuals.size())));
  std::vector<PointPair> pairs(count);
  for (std::size_t i = 0; i < count; ++i) pairs[i] = {targets[i], actuals[i]};
  return pairs;
}

// Sends and checks that the agent is still running: the host may complete
// the command and terminate the agent in the same pass of the loop.
bool SendWhileRunning(TargetReport& agent, const host::Command& command) {
  return agent.InternalSendCommand(command) && !agent.Ended();
}

// `common` is held for the whole post: a Terminate inside a wait releases
// the agent's own reference.
void Post(TargetReport& agent, const std::shared_ptr<host::CommonData>& common,
          std::string_view command_line) {
  const TargetReportParse parse = ParseTargetReportCommandLine(command_line);
  if (!parse.request) {
    ShowError("Target report: " + parse.error + ".");
    return;
  }
  const TargetReportRequest& request = *parse.request;
  const std::vector<PointPair> pairs = ReadPairs(request, common->Inches());
  if (agent.Ended()) return;  // ended while the files were read
  if (!SendWhileRunning(agent, HeadingRecords(request.plus_tolerance, request.minus_tolerance,
                                              request.column_heading))) {
    return;
  }
  const host::Command deviation_row("RP &ANPMDO:DS");
  for (std::size_t pair = 1; pair <= pairs.size(); ++pair) {
    if (!SendWhileRunning(agent, PairRecords(pairs[pair - 1]))) return;
    common->SetS6A(0, common->S6A(0) - 1);
    if (!SendWhileRunning(agent, deviation_row)) return;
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

host::Command PairRecords(const PointPair& pair) {
  const auto& actual = pair.actual;
  const auto& target = pair.target;
  using pointfiles::kX;
  using pointfiles::kY;
  using pointfiles::kZ;
  const double deviation = pointfiles::DeviationAlongTarget(target, actual);
  const std::pair<std::string_view, double> values[] = {
      {"DV 2,0,", actual[kX]}, {"DV 2,1,", target[kX]}, {"DV 3,0,", actual[kY]},
      {"DV 3,1,", target[kY]}, {"DV 4,0,", actual[kZ]}, {"DV 4,1,", target[kZ]},
      {"DV 8,0,", deviation}};
  std::vector<std::string> texts;
  texts.reserve(std::size(values) + 1);
  for (const auto& [prefix, value] : values) texts.push_back(Record(prefix, value));
  texts.emplace_back("RP #&AN:X,Y,Z");
  return host::Command::List(std::move(texts));
}

void PostTargetReport(TargetReport& agent, const std::shared_ptr<host::CommonData>& common,
                      std::string_view command_line) {
  if (!common) {
    ShowError("Target report: the host's common data is not available; nothing is reported.");
    return;
  }
  // Our own reference: the caller's may be released inside a wait.
  const std::shared_ptr<host::CommonData> held = common;
  try {
    Post(agent, held, command_line);
  } catch (const ui::StuckRun&) {
    throw;
  } catch (const Error& error) {
    ShowError("Target report: " + i18n::DescribeError(error));
  } catch (const std::exception& error) {
    ShowError(std::string("Target report: ") + error.what());
  }
}

}  // namespace kenvar::agent
