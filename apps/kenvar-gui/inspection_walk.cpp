/*
 * Acts as a scripted operator on one feature's inspection report for a screenshot. The constructor
 * builds the list of acts: typing nominals and tolerances, an optional tab switch, then showing
 * the out-of-tolerance row. Run measures the feature and opens the report, then stays in the
 * report's modal wait. Meanwhile a timer calls Step, which performs one act each time the report
 * is idle, and reports done once every act has run or a failure is recorded.
 */
#include "inspection_walk.h"

#include "gui/qt_event_loop.h"
#include "platform/error.h"
#include "report_walk.h"
#include "sim/host/sim_host.h"
#include "ui/event_loop.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace kenvar::app {
namespace {

constexpr const char* kOutOfTolerance = "DI";

// The part's cylinder stands at X 200, Y 100 with a diameter of 40: the
// diameter's tolerance of 0.0002 is tighter than the measurement's error.
runner::ReportEntries EntriesFor(const std::string& feature) {
  runner::ReportEntries entries;
  entries.rows = {
      {"X", {"200", ".01", ""}}, {"Y", {"100", ".01", ""}}, {kOutOfTolerance, {"40", ".0002", ""}}};
  // Only a cylinder also gets an FM row.
  if (feature == "cylinder") entries.rows.push_back({"FM", {"", ".005", ""}});
  return entries;
}

}  // namespace

InspectionWalk::InspectionWalk(sim::SimHost& host, std::string feature, int tab)
    : host_(host), feature_(std::move(feature)) {
  acts_ = hands_.EntryActs(EntriesFor(feature_));
  if (tab > 0) {
    acts_.push_back({"show tab " + std::to_string(tab), [this, tab] {
                       // A missing tab sets failure_, which makes the next Step end the walk.
                       if (!ShowReportTab(*runner::ReportHands::Report(), tab)) {
                         failure_ =
                             "the report of a " + feature_ + " has no tab " + std::to_string(tab);
                       }
                     }});
  }
  acts_.push_back(
      {"show the row out of tolerance", [] { runner::ReportHands::ShowRow(kOutOfTolerance); }});
}

InspectionWalk::~InspectionWalk() = default;

void InspectionWalk::Run() {
  try {
    measured_ = std::make_unique<runner::MeasuredFeature>(host_, feature_);
    measured_->ShowReport();
  } catch (const ui::StuckRun&) {
    // The program is closing.
  } catch (const Error& error) {
    failure_ = error.Description();
  }
}

bool InspectionWalk::ReportWaits() const {
  const ui::Form* report = runner::ReportHands::Report();
  return measured_ && measured_->Agent()->Idle() && report != nullptr && report->Visible() &&
         report->MousePointer() == ui::mouse_pointer::kDefault &&
         ui::Screen().MousePointer() == ui::mouse_pointer::kDefault;
}

bool InspectionWalk::Step() {
  if (!failure_.empty()) return true;
  // Waits while the agent is busy or either mouse pointer is not the default, so an act never
  // lands while the host is still answering.
  if (!ReportWaits()) return false;
  if (hands_.Refused()) {
    failure_ = "the report refused an entry";
    return true;
  }
  if (next_ == acts_.size()) return true;
  // next_ advances before the act runs, so each act is tried only once.
  gui::RunOperatorAction(*runner::ReportHands::Report(), acts_[next_++].act);
  return false;
}

}  // namespace kenvar::app
