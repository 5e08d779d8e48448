/*
 * Serves the report tests as their scan agent. Initialize only keeps the host context; the feature
 * library, common data and plot servers are created by ProgID through the host factory the first
 * time they are asked for, and then cached. FMC and MLB return null while no context is stored. A
 * factory Error becomes a null object instead of an exception. Terminate drops every cached object
 * and the context.
 */
#include "report/standalone_scan_agent.h"

#include "host/common_data.h"
#include "host/context.h"
#include "host/feature_library.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"

namespace kenvar::report {
namespace {

template <class T>
std::shared_ptr<T> Create(const char* prog_id) {
  // Only Error is caught; any other exception passes through to the caller.
  try {
    return host::Factory().CreateAs<T>(prog_id);
  } catch (const Error&) {
    return nullptr;  // the caller sees no object
  }
}

}  // namespace

StandaloneScanAgent::StandaloneScanAgent(std::string target_file, std::string data_file)
    : target_file_(std::move(target_file)), data_file_(std::move(data_file)) {}

host::InitializeResult StandaloneScanAgent::Initialize(std::shared_ptr<host::Context> context,
                                                       const std::string&) {
  context_ = std::move(context);
  // Succeeds exactly when a context was given; the command line is ignored.
  return context_ != nullptr;
}

void StandaloneScanAgent::Terminate() {
  target_plot_.reset();
  unknown_plot_.reset();
  mlb_.reset();
  fmc_.reset();
  context_.reset();
}

std::string StandaloneScanAgent::Name() const {
  return "Kenvar.ScanReport";
}

std::shared_ptr<host::FeatureLibrary> StandaloneScanAgent::FMC() {
  if (fmc_ || !context_) return fmc_;
  fmc_ = Create<host::FeatureLibrary>(host::progid::kFeatureLibrary);
  if (fmc_) fmc_->Initialize();
  return fmc_;
}

std::shared_ptr<host::CommonData> StandaloneScanAgent::MLB() {
  if (mlb_ || !context_) return mlb_;
  auto common = Create<host::CommonData>(host::progid::kCommonData);
  // mlb_ is kept only when Initialize succeeds with the context's process and handle; otherwise it
  // stays null and the next call tries again.
  if (common && common->Initialize(context_->CommonDataProcess(), context_->CommonDataHandle())) {
    mlb_ = std::move(common);
  }
  return mlb_;
}

bool StandaloneScanAgent::CreateUnknownPlot(ui::PictureBox& ctl, const std::string& file_name,
                                            int& view_no) {
  if (!unknown_plot_) unknown_plot_ = Create<host::PlotServer>(host::progid::kPlotUnknown);
  // plot_state is local and thrown away. A server that cannot be created reports false, just like
  // a failed plot.
  bool plot_state = false;
  return unknown_plot_ && unknown_plot_->Plot(*this, ctl, plot_state, file_name, view_no);
}

std::shared_ptr<host::PlotServer> StandaloneScanAgent::TargetPlotServer() {
  if (!target_plot_) target_plot_ = Create<host::PlotServer>(host::progid::kPlotTarget);
  return target_plot_;
}

}  // namespace kenvar::report
