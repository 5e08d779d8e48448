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
  switch (state) {
    case 1:
      ClearPageHistory();
      PageState(2);
      return false;
    case 2:
      PageState(3);
      return false;
    case 3:
      PageState(4);
      return false;
    case 4:
      RunEditorState(4, 5);
      return false;
    case 5:
      return FinishRun(state);
    default:
      throw Error(kMonitorErrorNumber, Source(), "no run state " + std::to_string(state));
  }
}

}  // namespace kenvar::agent
