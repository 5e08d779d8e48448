#pragma once
// Measure ("Ulmaro.Measure"): the unknown-contour scan agent. It drives the
// wizard frmUnknown through its three pages, the run (state 4) and the
// finish (state 5). Members keep the host-facing names, in slot order; the
// ones it shares with VododAzaz are ScanAgentBase's.

#include <memory>
#include <optional>
#include <string>

#include "agent/scan_agent_base.h"

namespace kenvar::agent {

inline constexpr const char* kWizardUnknown = "frmUnknown";

class Measure : public ScanAgentBase {
 public:
  static std::shared_ptr<Measure> Create();

  // The name the class has always answered with.
  std::string Name() const override { return "Kenvar"; }
  bool ReportCircles() const override { return report_circles_; }
  void SetReportCircles(bool value) override { report_circles_ = value; }

 protected:
  Measure() = default;
  std::string Source() const override;
  std::string WizardName() const override { return kWizardUnknown; }
  void BeginRun() override;
  bool RunState(int state) override;
  int ScanFeatureKind() const override;
  bool FinishRun(int) override { return FinishWithInspectionReport(); }
  PlayFailure OnPlayFailure(long status) const override;
  std::optional<std::string> OutputCommand() override;
  long UntitledFeatureType() const override { return 30; }
  std::string InstructionTitleSuffix() override;
  void BeforeOutput() override;
  results::RunKind ResultsKind() const override { return results::RunKind::kUnknownScan; }

 private:
  bool report_circles_ = false;
};

}  // namespace kenvar::agent
