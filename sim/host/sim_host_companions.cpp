// "AG" commands: the host starts a companion agent by ProgID with the rest of
// the text as its command line; the command completes when the companion
// reports AgentComplete (or fails to start).
#include "host/object_factory.h"
#include "sim/host/command_text.h"
#include "sim/host/sim_context.h"
#include "sim/host/sim_host.h"
#include "ui/transcript.h"

namespace kenvar::sim {

// Takes the first word after the command name as the ProgID and the trimmed remainder as the
// companion's command line, so "AG Some.Agent  a b" starts Some.Agent with "a b", and a bare "AG
// Some.Agent" passes an empty line.
void SimHost::StartCompanion(AgentSlot& slot, Pending& command, const std::string& text) {
  const std::string rest = SplitCommand(text).rest;
  const auto blank = rest.find(' ');
  const std::string prog_id = rest.substr(0, blank);
  const std::string arguments = blank == std::string::npos ? "" : Trim(rest.substr(blank + 1));
  if (prog_id.empty()) {
    Failed(command, CommandOutcome::Fail(kStatusMalformed, "\"AG\" names no agent"));
    // The failure is also left in S0, where the register check after the command sees it.
    core_->registers.S0 = kStatusMalformed;
    return;
  }
  std::shared_ptr<host::Agent> companion;
  try {
    companion = host::Factory().CreateAs<host::Agent>(prog_id);
  } catch (const Error& error) {
    Failed(command, CommandOutcome::Fail(kStatusCompanionFailed, error.Description()));
    core_->registers.S0 = kStatusCompanionFailed;
    return;
  }
  auto context = Attach(companion);
  // Relies on Attach having put the companion's slot last in slots_.
  AgentSlot& companion_slot = *slots_.back();
  companion_slot.owned = companion;
  companion_slot.parent_slot = slot.index;
  companion_slot.parent_command = command.id;
  command.companion = true;
  ui::RecordEvent("companion started",
                  {{"id", command.id}, {"agent", prog_id}, {"arguments", arguments}});
  // The parent agent stays disabled for posting while its companion runs; ResumeAfterCompanion
  // posts the matching PostEnable.
  PostToAgent(slot.agent, "PostDisable", [](host::Agent& a) { a.PostDisable(); });
  // The slot is captured by index, not by reference, so the posted call looks it up again through
  // FindSlot when the loop runs it.
  const int index = companion_slot.index;
  PostToAgent(companion, "Initialize",
              [weak = weak_from_this(), index, context, arguments](host::Agent& a) {
                if (auto preparing = weak.lock()) preparing->PrepareScanAgent(a);
                const auto result = a.Initialize(context, arguments);
                auto host = weak.lock();
                auto* started = host ? host->FindSlot(index) : nullptr;
                // Nothing to do on success, when the host or slot is gone, or when the slot was
                // already ended; the terminated flag keeps a failure from resuming the parent
                // twice.
                if (result.ok || !started || started->terminated) return;
                started->terminated = true;
                // The host drops its ownership of the failed companion.
                started->owned.reset();
                const std::string why =
                    result.error ? result.error->Description() : "the agent did not start";
                host->ResumeAfterCompanion(
                    *started, CommandOutcome::Fail(kStatusCompanionFailed, a.Name() + ": " + why));
              });
}

// A cancelled companion still completes the "AG" command as a success; the cancellation is only
// noted.
void SimHost::CompanionFinished(AgentSlot& companion, bool cancelled) {
  ResumeAfterCompanion(companion, CommandOutcome{});
  if (cancelled) core_->note("companion cancelled");
}

void SimHost::ResumeAfterCompanion(AgentSlot& companion, const CommandOutcome& result) {
  AgentSlot* parent = FindSlot(companion.parent_slot);
  Pending* command = parent ? FindCommand(*parent, companion.parent_command) : nullptr;
  // PostEnable is posted even when the "AG" command has gone, so an aborted command never leaves
  // its parent disabled.
  if (parent) PostToAgent(parent->agent, "PostEnable", [](host::Agent& a) { a.PostEnable(); });
  if (!command || !command->companion) return;  // aborted meanwhile
  command->companion_result = result;
  // The stored result is picked up when the pump runs the parent's command again.
  SchedulePump();
}

}  // namespace kenvar::sim
