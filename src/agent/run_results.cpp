// A finished run's results: the run's identification from the host
// objects, the points it measured and the report's accepted values.
#include "agent/run_results.h"

#include <filesystem>

#include "agent/scan_agent_base.h"
#include "pointfiles/point_readers.h"
#include "pointfiles/scan_point_store.h"
#include "results/last_results.h"

namespace kenvar::agent {
namespace {

// The part program's title: its initialisation file's name without folder
// and extension.
std::string PartProgramTitle(const std::string& information_file) {
  // The stem drops the folder and the last extension, so "parts/bracket.ini" gives "bracket"; an
  // empty file name gives an empty title.
  return std::filesystem::path(information_file).stem().string();
}

// The machine's name: the last part of its settings key.
std::string MachineName(const std::string& machine_key) {
  // Either slash counts as a separator, so "Machines\Line2" gives "Line2". A key with no separator
  // is returned whole, and one ending in a separator gives an empty name.
  const auto separator = machine_key.find_last_of("\\/");
  return separator == std::string::npos ? machine_key : machine_key.substr(separator + 1);
}

}  // namespace

results::RunInfo ResultsRunOf(host::ScanAgent& agent, const std::string& agent_name,
                              const std::string& operator_id) {
  results::RunInfo run = results::NewRunInfo();
  run.agent = agent_name;
  run.operator_id = operator_id;
  // Each host object is optional: a missing context, common data or library leaves its fields at
  // NewRunInfo's values.
  if (const auto context = agent.Context()) {
    run.part = PartProgramTitle(context->ProgramInformationFile());
    run.machine = MachineName(context->MachineKey());
  }
  if (const auto common = agent.MLB()) {
    run.inch = common->Inches();
    // S6A's slots 1 and 2 supply the linear and angular decimals, narrowed to int.
    run.decimals = static_cast<int>(common->S6A(1));
    run.angular_decimals = static_cast<int>(common->S6A(2));
  }
  if (const auto library = agent.FMC()) run.plane = library->ActivePlane();
  return run;
}

results::RunInfo ScanAgentBase::ResultsRun(const std::string& operator_id) {
  return ResultsRunOf(*this, Source(), operator_id);
}

std::vector<results::Point3> ScanAgentBase::MeasuredPoints() {
  // Without common data the file is read as metric; the same flag is passed for both unit
  // arguments.
  const bool inch = common_ && common_->Inches();
  auto& store = pointfiles::ScanPoints();
  store.ClearBeforeRead = true;
  std::vector<results::Point3> points;
  // A true result from the reader ends here with no points, so the results are kept without any.
  if (pointfiles::ReadPointFile(pointfiles::PointFormat::kCsv, ScanDataFile(), inch, inch)) {
    return points;
  }
  // A negative count reserves nothing, and the loop below then runs zero times.
  points.reserve(static_cast<std::size_t>(std::max(store.PointCount, 0)));
  // The store's rows start at 1: a PointCount of 3 reads rows 1, 2 and 3.
  for (std::int32_t row = 1; row <= store.PointCount; ++row) {
    const auto& actual = store.ActualPoints[row];
    points.push_back({actual[pointfiles::kX], actual[pointfiles::kY], actual[pointfiles::kZ]});
  }
  return points;
}

void ScanAgentBase::KeepInspectionResults() {
  results::RunResults finished;
  finished.kind = ResultsKind();
  // The accepted I.D. is passed as the operator's, and accepted_feature_ stays empty unless the
  // report was accepted.
  finished.run = ResultsRun(accepted_id_);
  finished.points = MeasuredPoints();
  finished.feature = accepted_feature_;
  results::KeepLastResults(std::move(finished));
}

}  // namespace kenvar::agent
