#include "agent/measure.h"

#include "host/prog_ids.h"

namespace kenvar::agent {

std::shared_ptr<Measure> Measure::Create() {
  return std::shared_ptr<Measure>(new Measure());
}

std::string Measure::Source() const {
  return host::progid::kMeasure;
}

int Measure::ScanFeatureKind() const {
  return host::SharedScanSettings().soft_probe ? 17 : 16;
}

void Measure::BeginRun() {
  PrepareRun();
  if (const auto common = MLB()) SetActivePlane(static_cast<int>(common->s1()) - 2);
  host::SharedScanSettings().analog_options_enabled = true;
  Form()->Show();
}

bool Measure::RunState(int state) {
  if (state >= 1 && state <= 3) {
    WizardPage(state);
    return false;
  }
  if (state == 4) {
    RunEditorState(wizard::kUnknownScanCommandListPage, 5);
    return false;
  }
  if (state != 5) UnknownState(state);
  return FinishRun(state);
}

}  // namespace kenvar::agent
