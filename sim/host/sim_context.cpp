/*
 * Forwards one agent's host calls to the SimHost through a weak pointer and the agent's slot
 * index. Each call locks the host first, and calls that concern the agent's own commands also look
 * up its slot. When either is gone, the call does nothing or returns a default.
 */
#include "sim/host/sim_context.h"

#include <utility>

#include "sim/host/command_text.h"
#include "sim/host/sim_host.h"
#include "ui/transcript.h"

namespace kenvar::sim {

long SimContext::Language() const {
  const auto host = host_.lock();
  return host ? host->options_.language : 0;
}

// The wait flag is not used: the command is queued and its id returned at once. The result is 0
// when the host or slot is gone or the slot's agent has ended.
std::int32_t SimContext::CommandPost(const host::Command& command, bool, bool report_errors) {
  const auto host = host_.lock();
  auto* slot = host ? host->FindSlot(slot_) : nullptr;
  return slot ? host->Post(*slot, command, report_errors) : 0;
}

long SimContext::HostMlbVersion() const {
  const auto host = host_.lock();
  // Without a host the version reads as 1, not 0.
  return host ? host->core_->machine.GetPart().inspection.mlb_version : 1;
}

void SimContext::CommandAbort(std::int32_t id) {
  const auto host = host_.lock();
  if (auto* slot = host ? host->FindSlot(slot_) : nullptr) host->Abort(*slot, id);
}

bool SimContext::LastAbortStatus() const {
  const auto host = host_.lock();
  const auto* slot = host ? host->FindSlot(slot_) : nullptr;
  return slot && slot->last_abort_status;
}

void SimContext::CommandPostPriority(const host::Command& command) {
  const auto host = host_.lock();
  if (auto* slot = host ? host->FindSlot(slot_) : nullptr) host->PostPriority(*slot, command);
}

void SimContext::AgentComplete(bool cancelled) {
  const auto host = host_.lock();
  if (auto* slot = host ? host->FindSlot(slot_) : nullptr) host->AgentComplete(*slot, cancelled);
}

void SimContext::MonitorEventPost(int kind, const std::vector<host::Value>& info) {
  // Missing info items read as empty texts. The event is recorded even when the host is gone, and
  // the host is told the description, the third item.
  auto item = [&info](std::size_t i) { return i < info.size() ? info[i].AsText() : ""; };
  ui::RecordEvent(
      ui::transcript_kind::kMonitorEvent,
      {{"kind", kind}, {"number", item(0)}, {"source", item(1)}, {"description", item(2)}});
  const auto host = host_.lock();
  if (const auto* slot = host ? host->FindSlot(slot_) : nullptr) {
    host->Notify(*slot, HostActivity::Kind::kMonitorEvent, item(2));
  }
}

void SimContext::SetInstructionAccumulator(std::vector<std::string> instructions) {
  if (const auto host = host_.lock()) host->Instructions(std::move(instructions));
}

std::string SimContext::ProgramInformationFile() const {
  const auto host = host_.lock();
  return host ? host->ProgramInformationFile() : "";
}

std::string SimContext::UserKey() const {
  const auto host = host_.lock();
  return host ? host->GetInstallation().user_key : "";
}

std::string SimContext::MachineKey() const {
  const auto host = host_.lock();
  return host ? host->GetInstallation().machine_key : "";
}

host::Value SimContext::MachineProperty(const std::string& name) const {
  const auto host = host_.lock();
  if (!host) return {};
  // Names match case-insensitively. The first two answer from the station the machine link
  // reports, PROBESKEY answers from the installation, and any other name gets an empty value.
  const std::string key = Upper(name);
  const cmm::Station station = host->Core().link->Has();
  if (key == "DCCAVAILABLE") return station.dcc;
  if (key == "ROTARYTABLEAVAILABLE") return station.rotary_table;
  if (key == "PROBESKEY") return host->GetInstallation().probes_key;
  return {};
}

long SimContext::CommonDataProcess() const {
  const auto host = host_.lock();
  return host ? host->CommonDataProcess() : 0;
}

long SimContext::CommonDataHandle() const {
  const auto host = host_.lock();
  return host ? host->CommonDataHandle() : 0;
}

}  // namespace kenvar::sim
