// The host's side of the scan agents: the members it sets (ScanMode before
// Initialize; FileName, Prompt and ReportCircles on request) and the members
// it reads when a scan agent has finished. Always through the loop, never
// inside a call the agent is making.
#include <cstdlib>

#include "host/scan_agent.h"
#include "platform/text_util.h"
#include "sim/host/sim_host.h"
#include "ui/transcript.h"

namespace kenvar::sim {
namespace {

// Returns false for a member the host may not set; the transcript records only members that were
// set.
bool SetMember(host::ScanAgent& agent, const std::string& member, const std::string& value) {
  if (member == "FileName") {
    agent.SetFileName(value);
  } else if (member == "Prompt") {
    agent.SetPrompt(value);
  } else if (member == "ReportCircles") {
    // Only "true", in any case, turns circle reporting on: "TRUE" gives true, "yes" or "1" give
    // false.
    agent.SetReportCircles(platform::EqualsIgnoreCase(value, "true"));
  } else if (member == "ScanMode") {
    // Text that is not a number gives scan mode 0.
    agent.SetScanMode(std::atoi(value.c_str()));
  } else {
    return false;
  }
  ui::RecordEvent("host sets", {{"member", member}, {"value", value}});
  return true;
}

}  // namespace

bool SimHost::IsScanAgentMember(const std::string& member) {
  return member == "FileName" || member == "Prompt" || member == "ReportCircles" ||
         member == "ScanMode";
}

// ScanMode goes first, so a "ScanMode" entry among the configured members overrides
// options_.scan_mode.
void SimHost::PrepareScanAgent(host::Agent& agent) {
  auto* scan = dynamic_cast<host::ScanAgent*>(&agent);
  if (scan == nullptr) return;
  SetMember(*scan, "ScanMode", std::to_string(options_.scan_mode));
  for (const auto& [member, value] : options_.scan_agent_members) SetMember(*scan, member, value);
}

// Returns true for a known member even when no scan agent is running; the members are set later,
// when the loop runs the posted calls.
bool SimHost::SetScanAgentMember(const std::string& member, const std::string& value) {
  if (!IsScanAgentMember(member)) return false;
  for (const auto& slot : slots_) {
    // An expired agent locks to null, fails the cast and is skipped along with ended and non-scan
    // agents.
    if (slot->terminated || !dynamic_cast<host::ScanAgent*>(slot->agent.lock().get())) continue;
    PostToAgent(slot->agent, "set a member", [member, value](host::Agent& a) {
      // The cast was checked when the call was posted.
      SetMember(dynamic_cast<host::ScanAgent&>(a), member, value);
    });
  }
  return true;
}

// The members are read when the loop runs the call, not when the agent completes; a non-scan agent
// leaves no record.
void SimHost::ReadScanAgent(const std::weak_ptr<host::Agent>& agent) {
  PostToAgent(agent, "read the members", [](host::Agent& a) {
    const auto* scan = dynamic_cast<const host::ScanAgent*>(&a);
    if (scan == nullptr) return;
    ui::RecordEvent("host reads", {{"agent", scan->Name()},
                                   {"ScanMode", scan->ScanMode()},
                                   {"Title", scan->Title()},
                                   {"TeachMode", scan->TeachMode()},
                                   {"SkipMode", scan->SkipMode()},
                                   {"AutoFeatureMode", scan->AutoFeatureMode()},
                                   {"ReportCircles", scan->ReportCircles()},
                                   {"FileName", scan->FileName()},
                                   {"Prompt", scan->Prompt()}});
  });
}

}  // namespace kenvar::sim
