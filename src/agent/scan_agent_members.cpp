// The scan agents' plain members: the channel's entry points, the host's
// formats and machine properties, the feature library's switches and the
// tolerances.
#include <cstdint>
#include <utility>

#include "agent/scan_agent_base.h"
#include "platform/length_units.h"
#include "platform/text_util.h"
#include "ui/lifetime.h"

namespace kenvar::agent {
namespace {

// The axis letter a tolerance key addresses and whether it is the plus one;
// nullopt for a key that addresses none.
struct ToleranceKey {
  std::string axis;
  bool plus = true;
};

std::optional<ToleranceKey> ParseToleranceKey(const std::string& key, const std::string& plane) {
  const std::string upper = platform::ToUpperAscii(key);
  const auto ends = [&](const char* suffix) {
    const std::string s = suffix;
    return upper.size() > s.size() && upper.compare(upper.size() - s.size(), s.size(), s) == 0;
  };
  const bool plus = ends("+TOL");
  if (!plus && !ends("-TOL")) return std::nullopt;
  const std::string name = upper.substr(0, upper.size() - 4);
  if (name == "DIAMETER") return ToleranceKey{"D", plus};
  if (name == "X" || name == "Y" || name == "Z" || name == "A" || name == "R") {
    return ToleranceKey{name, plus};
  }
  if (name == "1") return ToleranceKey{plane.substr(0, 1), plus};
  if (name == "2") return ToleranceKey{plane.empty() ? "" : plane.substr(plane.size() - 1), plus};
  if (plus && name == "TP") return ToleranceKey{"P", true};
  if (plus && name == "FM") return ToleranceKey{"F", true};
  return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------- channel

WaitStops ScanAgentBase::StopsFor(const host::Command& command) {
  return {[this] { return terminating_; },
          [this, &command] { return advance_ || back_ || cancel_ || StopsWait(command); }};
}

void ScanAgentBase::InternalSendCommand(const host::Command& v, std::optional<bool> vError) {
  Send(v, vError);
}

SendOutcome ScanAgentBase::Send(const host::Command& command, std::optional<bool> report_errors) {
  const auto alive = ui::KeepAlive(*this);
  if (terminating_) return SendOutcome::kEnded;
  // A send inside another send's wait keeps the flags, so an interruption
  // it sees reaches the enclosing send's caller too. So does a send of the
  // page the operator is on (its own commands, while it loads or inside the
  // operator wait): a Next, Back or Cancel taken meanwhile counts, and once
  // it is taken the page's further commands post nothing.
  if (operator_turn_ && !channel_.Pending() && (advance_ || back_ || cancel_)) {
    return SendOutcome::kInterrupted;
  }
  if (!channel_.Pending() && !operator_turn_) advance_ = back_ = cancel_ = false;
  return channel_.Send(context_, command, report_errors.value_or(true), StopsFor(command));
}

void ScanAgentBase::InternalPostPriority(const host::Command& v) {
  if (terminating_ || !context_) return;
  context_->CommandPostPriority(v);
}

void ScanAgentBase::ReportAgentComplete(bool cancelled) {
  if (terminating_ || !context_) return;
  context_->AgentComplete(cancelled);
}

void ScanAgentBase::SetInstructions(std::vector<std::string> instructions) {
  if (terminating_ || !context_) return;
  context_->SetInstructionAccumulator(std::move(instructions));
}

void ScanAgentBase::AbortCommand(std::int32_t id) {
  if (terminating_ || !context_) return;
  context_->CommandAbort(id);
}

// ---------------------------------------------------------------- the wizard

void ScanAgentBase::PostEnable() {
  if (form_) form_->PostEnable();
}

void ScanAgentBase::PostDisable() {
  if (form_) form_->PostDisable();
}

// ---------------------------------------------------------------- settings

void ScanAgentBase::SetActivePlane(int iValue) {
  active_plane_ = iValue == 1 ? "YZ" : iValue == 2 ? "ZX" : "XY";
}

void ScanAgentBase::SetProbeCompType(int iValue) {
  if (iValue == 0) probe_comp_type_ = "int";
  if (iValue == 1) probe_comp_type_ = "ext";
}

void ScanAgentBase::AxisCount(int iAxis, int iValue) {
  const auto library = FMC();
  if (!library) return;
  if (iAxis == 1) library->SetRP1stAxisCount(iValue);
  if (iAxis == 2) library->SetRP2ndAxisCount(iValue);
}

void ScanAgentBase::SetOrder(int iIndex) {
  static constexpr int kOrders[] = {1, 2, -1, -2};
  const auto library = FMC();
  if (library && iIndex >= 0 && iIndex < 4) library->SetRPOrder(kOrders[iIndex]);
}

double ScanAgentBase::Altitude() {
  const auto common = MLB();
  const auto library = FMC();
  if (!common) return 0;
  const double altitude = common->Altitude();
  if (library) library->SetAltitude(altitude);
  return common->Inches() ? altitude / platform::kMillimetresPerInch : altitude;
}

void ScanAgentBase::SetAltitude(double value) {
  const auto library = FMC();
  if (library)
    library->SetAltitude(library->InchMode() ? value * platform::kMillimetresPerInch : value);
}

void ScanAgentBase::SetTolerance(const std::string& sKey, double dValue) {
  const auto library = FMC();
  if (!library) return;
  const auto key = ParseToleranceKey(sKey, active_plane_);
  if (!key) {
    library->SetBPTolerances("", 0, 0);
    return;
  }
  double plus = 0, minus = 0;
  library->GetBPTolerances(key->axis, plus, minus);
  (key->plus ? plus : minus) = dValue;
  library->SetBPTolerances(key->axis, plus, minus);
}

}  // namespace kenvar::agent
