/*
 * Measure is a scan agent whose overrides pick the scan feature kind from the soft-probe setting.
 * They set the active plane and analog options when a run begins, and map run states to wizard
 * pages, the scan and the finish. They also build the output command through TabrelWriteCommand,
 * with targets only for the soft probe.
 */
#include "agent/measure.h"

#include "agent/finish_commands.h"
#include "host/common_data.h"
#include "host/prog_ids.h"
#include "i18n/message_box.h"
#include "i18n/string_numbers.h"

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
  // The active plane is the common data's s1 minus 2, so s1 = 3 gives plane 1. It is set only when
  // common data exist.
  if (const auto common = MLB()) SetActivePlane(static_cast<int>(common->s1()) - 2);
  host::SharedScanSettings().analog_options_enabled = true;
  Form()->Show();
}

bool Measure::RunState(int state) {
  // States 1 to 3 show wizard pages. State 4 runs the scan, which goes on at state 5. Any other
  // state is reported as unknown and still reaches FinishRun.
  if (state >= 1 && state <= 3) {
    WizardPage(state);
    return false;
  }
  if (state == 4) {
    RunScan(wizard::kUnknownScanCommandListPage, 5);
    return false;
  }
  if (state != 5) UnknownState(state);
  return FinishRun(state);
}

// Only a missed surface says so and retracts; Play pauses on any failure.
Measure::PlayFailure Measure::OnPlayFailure(long status) const {
  if (status == host::kStatusMissedSurface) return {i18n::kStrTouchFailed, true};
  return {0, false};
}

std::optional<std::string> Measure::OutputCommand() {
  const auto& settings = host::SharedScanSettings();
  const auto library = FMC();
  if (!library) return std::nullopt;
  // Without the soft probe, 0 targets are written.
  const long targets = settings.soft_probe ? library->NoTargets() : 0;
  auto command = TabrelWriteCommand(settings.output_format, targets, library->DepIndAxis(),
                                    FileName(), settings.q_data_fields);
  // When TabrelWriteCommand gives no command, the format number is shown in a message and no
  // command is returned.
  if (!command) {
    ShowRunMessage(i18n::kStrNoOutputAgent, {std::to_string(settings.output_format)},
                   i18n::message_options::kInformation, WizardCaption());
  }
  return command;
}

std::string Measure::InstructionTitleSuffix() {
  const auto library = FMC();
  return library && library->AnalogMode() ? "AnalogScan" : "VododAzaz";
}

// The soft probe's scan data are taken and the feature solved first.
void Measure::BeforeOutput() {
  // Without the soft probe nothing is sent. The outcomes of "AK" and "BF" are not checked.
  if (!host::SharedScanSettings().soft_probe) return;
  Send("AK");
  Send("BF");
}

}  // namespace kenvar::agent
