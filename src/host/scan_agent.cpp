/*
 * Implements the ScanAgent members that follow fully from other members, so both agent classes
 * share them. The mode tests compare Process and Mode with their constants, and the machine flags
 * are read through the context. The number formats and the resolution come from the common-data
 * object's S6A values.
 */
#include "host/scan_agent.h"

#include "host/common_data.h"
#include "host/context.h"
#include "host/scan_settings.h"
#include "platform/text_util.h"

namespace kenvar::host {
namespace {

// "0." followed by `decimals` zeros.
std::string DecimalsFormat(long decimals) {
  // Zero or negative decimals give "0." with no zeros; for example, 3 gives "0.000".
  return "0." + std::string(decimals > 0 ? static_cast<std::size_t>(decimals) : 0U, '0');
}

}  // namespace

// Reads and writes the SharedScanSettings() object rather than a member of this agent.
int ScanAgent::ScanMode() const {
  return SharedScanSettings().scan_mode_value;
}

void ScanAgent::SetScanMode(int value) {
  SharedScanSettings().scan_mode_value = value;
}

bool ScanAgent::TeachMode() const {
  return Process() == kProcessTeach;
}

bool ScanAgent::SkipMode() const {
  return Process() == kProcessSkip;
}

bool ScanAgent::AutoMode() const {
  return Mode() == kModeAutomatic;
}

bool ScanAgent::FeatureInternal() const {
  return platform::ToUpperAscii(ProbeCompType()) == "INT";
}

bool ScanAgent::CallbackSendCommand(const Command& command) {
  InternalSendCommand(command);
  return true;
}

bool ScanAgent::DCCAvailable() const {
  const auto context = Context();
  return context && context->MachineProperty("DCCAvailable").AsBool();
}

bool ScanAgent::RotaryTable() const {
  const auto context = Context();
  return context && context->MachineProperty("RotaryTableAvailable").AsBool();
}

std::string ScanAgent::LinearFormat() {
  const auto common = MLB();
  // Without the common-data object, 0 is passed, which gives "0.".
  return DecimalsFormat(common ? common->S6A(1) : 0);
}

std::string ScanAgent::AngularFormat() {
  const auto common = MLB();
  return DecimalsFormat(common ? common->S6A(2) : 0);
}

int ScanAgent::Resolution() {
  const auto common = MLB();
  // The same S6A(1) value that LinearFormat uses, narrowed to int.
  return common ? static_cast<int>(common->S6A(1)) : 0;
}

}  // namespace kenvar::host
