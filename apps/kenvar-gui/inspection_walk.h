#pragma once
// The operator of kenvar-gui --screenshot FormInspectionRpt --feature F
// [--tab N]: measures the feature on the simulated part (touch points and a
// best fit, as `kenvar inspect` does), opens its inspection report, types a
// few nominals and tolerances on the Nominals/Tolerances tab (the diameter's
// tolerance tighter than the measurement, so its row shows out of
// tolerance) and shows tab N. One act per call, from a timer, so the host
// answers between acts.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "runner/feature_inspection.h"

namespace kenvar::sim {
class SimHost;
}

namespace kenvar::app {

class InspectionWalk {
 public:
  // `tab`: the report's tab to show, by its place on the strip (1 first);
  // 0 leaves the tab the entries end on.
  InspectionWalk(sim::SimHost& host, std::string feature, int tab);
  ~InspectionWalk();

  // Measures the feature and shows its report until the report closes (the
  // modal wait runs the loop). Post it on the loop.
  void Run();
  // One act at the shown report; true once every act is done and the
  // report waits for the operator (take the picture now).
  bool Step();
  // Why the run cannot show the report ("" while it can).
  const std::string& Failure() const { return failure_; }

 private:
  bool ReportWaits() const;

  sim::SimHost& host_;
  std::string feature_;
  std::unique_ptr<runner::MeasuredFeature> measured_;
  runner::ReportHands hands_{"kenvar-gui"};
  std::vector<runner::ReportAct> acts_;
  std::size_t next_ = 0;
  std::string failure_;
};

}  // namespace kenvar::app
