/*
 * Simulates the host that agents talk to: each agent gets a slot holding its queue of posted
 * commands, and Pump drains those queues on the UI loop. Commands execute against the shared
 * HostCore. An element may leave its command waiting for the machine link, for machine time on a
 * timer, for the operator, or for a companion agent started by an "AG" element. Callbacks posted
 * to the loop hold the host and agents weakly, so they do nothing once either is gone. Start
 * registers the common data and feature library factories, and the destructor removes them.
 */
#include "sim/host/sim_host.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>

#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "sim/companions/companion_registry.h"
#include "sim/feature/feature_library_object.h"
#include "sim/host/command_text.h"
#include "sim/host/common_data_object.h"
#include "sim/host/sim_context.h"
#include "ui/operator_events.h"
#include "ui/operator_turns.h"
#include "ui/transcript.h"

namespace kenvar::sim {
namespace {

namespace kind = ui::transcript_kind;

ui::TranscriptValue CommandValue(const host::Command& command) {
  if (command.IsList()) return ui::TranscriptValue(command.Texts());
  return ui::TranscriptValue(command.First());
}

bool IsCompanionCommand(const std::string& text) {
  return HasKeyword(text, "AG");
}

// mkdtemp replaces the XXXXXX with a unique name and creates the folder under it.
std::string MakeSessionDirectory(const std::string& temp_directory) {
  std::string pattern = temp_directory + "/session.XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw Error(5000, "Sim.Host", "cannot create a session folder in " + temp_directory);
  }
  return pattern;
}

}  // namespace

// Start runs only once the host is owned by a shared_ptr, which weak_from_this in Attach,
// SchedulePump and the posted callbacks needs.
std::shared_ptr<SimHost> SimHost::Create(SimHostOptions options) {
  std::shared_ptr<SimHost> host(new SimHost(std::move(options)));
  host->Start();
  return host;
}

SimHost::SimHost(SimHostOptions options)
    : options_(std::move(options)),
      core_(std::make_shared<HostCore>(options_.machine, options_.part)) {
  static std::atomic<long> instances{0};
  process_ = static_cast<long>(::getpid());
  // The atomic counter gives each host made in the process a different handle.
  handle_ = 0x4B56 + instances++;
  // The report graphics library finds the current feature's data by it.
  core_->registers.data_address = handle_;
}

void SimHost::Start() {
  installation_ = InstallDefaults(options_.install_defaults, options_.machine);
  core_->machine.Settings().tips = installation_.tips;
  if (options_.link) core_->link = options_.link();
  core_->note = [](const std::string& text) { ui::RecordEvent("host note", {{"text", text}}); };
  for (const auto& problem : installation_.problems) core_->note("settings: " + problem);

  session_directory_ = options_.session_directory;
  // A folder made here is removed on destruction unless keep_session is set; a given folder is
  // created if needed and never removed.
  if (session_directory_.empty()) {
    session_directory_ = MakeSessionDirectory(installation_.temp_directory);
    owns_session_directory_ = !options_.keep_session;
  } else {
    std::filesystem::create_directories(session_directory_);
  }
  program_information_file_ = session_directory_ + "/PartProgram.ini";
  // An existing file is kept as it is; a new one gets only the section header.
  if (!std::filesystem::exists(program_information_file_)) {
    std::ofstream(program_information_file_) << "[MeasureWizard]\n";
  }

  const std::weak_ptr<HostCore> core = core_;
  const long process = process_, handle = handle_;
  // The factories hold the core weakly, so an object asked for after the host has closed raises
  // error 429 instead of keeping the core alive.
  host::Factory().Register(host::progid::kCommonData,
                           [core, process, handle]() -> std::shared_ptr<host::Object> {
                             auto shared = core.lock();
                             if (!shared) throw Error(429, "Sim.Host", "the host has closed");
                             return std::make_shared<CommonDataObject>(shared, process, handle);
                           });
  host::Factory().Register(host::progid::kFeatureLibrary,
                           [core]() -> std::shared_ptr<host::Object> {
                             auto shared = core.lock();
                             if (!shared) throw Error(429, "Sim.Host", "the host has closed");
                             return std::make_shared<FeatureLibraryObject>(shared);
                           });
  companions::RegisterCompanions(core_);
}

SimHost::~SimHost() {
  host::Factory().Unregister(host::progid::kCommonData);
  host::Factory().Unregister(host::progid::kFeatureLibrary);
  companions::UnregisterCompanions();
  // Commands still queued have their machine timers stopped and their link requests cancelled.
  for (auto& slot : slots_) {
    for (auto& command : slot->queue) StopMachine(command);
  }
  if (owns_session_directory_) {
    std::error_code ignored;
    std::filesystem::remove_all(session_directory_, ignored);
  }
}

std::shared_ptr<host::Context> SimHost::Attach(const std::shared_ptr<host::Agent>& agent) {
  auto slot = std::make_unique<AgentSlot>();
  // Slots are never removed, so an index stays valid for SimContext and for posted callbacks, and
  // each unique_ptr keeps its slot's address fixed as the vector grows. The agent is held only
  // weakly here.
  slot->index = static_cast<int>(slots_.size());
  slot->agent = agent;
  slots_.push_back(std::move(slot));
  return std::make_shared<SimContext>(weak_from_this(), slots_.back()->index);
}

std::shared_ptr<host::Agent> SimHost::StartAgent(const std::string& prog_id,
                                                 const std::string& command_line) {
  auto agent = host::Factory().CreateAs<host::Agent>(prog_id);
  auto context = Attach(agent);
  // Only a started agent is owned: the strong reference lasts until its Terminate has run, and it
  // makes AgentRunning count the slot.
  slots_.back()->owned = agent;
  slots_.back()->prog_id = prog_id;
  // Initialize runs on a later loop pass, after StartAgent has returned the agent; a failure is
  // only recorded, and the slot stays.
  PostToAgent(agent, "Initialize",
              [weak = weak_from_this(), context, command_line](host::Agent& a) {
                if (auto host = weak.lock()) host->PrepareScanAgent(a);
                const auto result = a.Initialize(context, command_line);
                if (!result.ok) {
                  ui::RecordEvent("agent failed to start",
                                  {{"agent", a.Name()},
                                   {"error", result.error ? result.error->what() : std::string()}});
                }
              });
  return agent;
}

SimHost::AgentSlot* SimHost::FindSlot(int index) {
  return index >= 0 && index < static_cast<int>(slots_.size()) ? slots_[index].get() : nullptr;
}

SimHost::Pending* SimHost::FindCommand(AgentSlot& slot, std::int32_t id) {
  for (auto& command : slot.queue) {
    if (command.id == id) return &command;
  }
  return nullptr;
}

std::size_t SimHost::PendingCommands() const {
  std::size_t count = 0;
  for (const auto& slot : slots_) count += slot->queue.size();
  return count;
}

bool SimHost::AgentRunning() const {
  return std::any_of(slots_.begin(), slots_.end(),
                     [](const auto& slot) { return slot->owned && !slot->terminated; });
}

bool SimHost::AnyAgentWaits(const host::Agent* except) const {
  for (const auto& slot : slots_) {
    // A slot whose agent has already gone still counts while its queue holds commands.
    if (!slot->queue.empty() && slot->agent.lock().get() != except) return true;
  }
  return false;
}

// ---------------------------------------------------------------- posting

std::int32_t SimHost::Post(AgentSlot& slot, const host::Command& command, bool report_errors) {
  // Posts after the agent has ended queue nothing and return 0.
  if (slot.terminated) {
    core_->note("a terminated agent posted \"" + command.Describe() + "\"; ignored");
    return 0;
  }
  Pending pending;
  // Ids come from one counter shared by all slots, so they differ across agents.
  pending.id = next_id_++;
  pending.command = command;
  pending.report_errors = report_errors;
  if (ui::TranscriptWants(kind::kCommandPosted)) {
    ui::RecordEvent(kind::kCommandPosted, {{"id", pending.id}, {"text", CommandValue(command)}});
  }
  for (const auto& text : command.Texts()) {
    ui::RaiseOperatorEvent(ui::operator_event::kCommandPosted, text);
  }
  slot.queue.push_back(std::move(pending));
  // The command runs on a later pass, never inside the CommandPost that queued it.
  SchedulePump();
  return slot.queue.back().id;
}

void SimHost::Abort(AgentSlot& slot, std::int32_t id) {
  const auto found = std::find_if(slot.queue.begin(), slot.queue.end(),
                                  [id](const Pending& p) { return p.id == id; });
  ui::RecordEvent(kind::kCommandAborted, {{"id", id}, {"pending", found != slot.queue.end()}});
  // An unknown id is only recorded. A found command is dropped without a CommandComplete, whether
  // it had started or not, and ForgetWait keeps the jog box count right.
  if (found == slot.queue.end()) return;
  const bool companion = found->companion;
  ForgetWait(*found);
  StopMachine(*found);
  slot.queue.erase(found);
  // An "AG" aborted while its companion runs takes the companion down with it.
  if (companion) EndCompanionOf(slot, id);
  SchedulePump();
}

void SimHost::PostPriority(AgentSlot& slot, const host::Command& command) {
  ui::RecordEvent(kind::kCommandPosted,
                  {{"id", 0}, {"text", CommandValue(command)}, {"priority", true}});
  // No completion follows, so nobody reads its status: S0 stays the queue's.
  const long status = core_->registers.S0;
  for (const auto& text : command.Texts()) {
    ui::RaiseOperatorEvent(ui::operator_event::kCommandPosted, text);
    // Each element runs at once, ahead of every queued command. A machine call it starts is not
    // waited for, and an element that would wait for the operator is only noted.
    const CommandOutcome outcome =
        IsCompanionCommand(text)
            ? CommandOutcome::Fail(kStatusMalformed, "\"AG\" cannot run ahead of the queue")
            : ExecuteCommand(*core_, text);
    if (outcome.machine) {
      core_->note("priority command \"" + text + "\" goes on without waiting for the machine");
    } else if (outcome.status != 0 || outcome.wait != Wait::kNone) {
      core_->note("priority command \"" + text + "\" did not run: " +
                  (outcome.message.empty() ? "it waits for the operator" : outcome.message));
    }
  }
  core_->registers.S0 = status;
  OperatorActed();
}

// ---------------------------------------------------------------- the queues

void SimHost::SchedulePump() {
  // At most one Pump is posted at a time; Pump clears the flag as it starts, so a pass can post
  // the next one.
  if (pump_scheduled_) return;
  pump_scheduled_ = true;
  ui::Loop().Post([weak = weak_from_this()] {
    if (auto host = weak.lock()) host->Pump();
  });
}

// Runs one command step per pass, taking the agents in turn so one agent's
// polling never starves another (a companion posting while its "AG" waits).
void SimHost::Pump() {
  pump_scheduled_ = false;
  // Keeps the host alive through RunHead, whose agent calls may drop its last outside owner.
  const auto keep_alive = shared_from_this();
  const std::size_t count = slots_.size();
  bool ran = false;
  // Example: with three slots, next_slot_ at 1, and slots 1 and 2 runnable, slot 1 runs and
  // next_slot_ becomes 2; finding slot 2 runnable then posts another pass and stops. With no slots
  // the loop never runs, so the modulo never divides by zero.
  for (std::size_t step = 0; step < count; ++step) {
    AgentSlot& slot = *slots_[(next_slot_ + step) % count];
    if (!Runnable(slot)) continue;
    if (ran) {
      SchedulePump();
      return;
    }
    ran = true;
    next_slot_ = (slot.index + 1) % count;
    RunHead(slot);
  }
}

bool SimHost::Runnable(const AgentSlot& slot) {
  if (slot.queue.empty()) return false;
  const Pending& head = slot.queue.front();
  // Only the head is looked at, so a slot's commands run strictly in order, and a stalled head
  // blocks its slot until it is aborted or its agent ends.
  return !head.stalled && head.wait == Wait::kNone && !head.moving &&
         (!head.machine_call || head.machine_call->outcome) &&
         (!head.companion || head.companion_result);
}

void SimHost::RunHead(AgentSlot& slot) {
  Pending& command = slot.queue.front();
  // The snapshot taken on the first step is what Complete compares against to decide whether the
  // command changed anything.
  if (!command.started) {
    command.started = true;
    slot.last_abort_status = false;
    command.before = core_->registers;
    command.position_before = core_->link->Position();
    command.report_lines_before = core_->report.Lines().size();
    // Each fault flag applies to the next command that starts and is cleared when used. One leaves
    // the command stalled for ever; the other completes it with the host abort status without
    // running any element.
    if (core_->faults.never_complete_next) {
      core_->faults.never_complete_next = false;
      command.stalled = true;
      core_->note("command " + std::to_string(command.id) + " will never complete");
      return;
    }
    if (core_->faults.host_abort_next) {
      core_->faults.host_abort_next = false;
      slot.last_abort_status = true;
      core_->registers.S0 = kStatusHostAbort;
      ui::RecordEvent(kind::kCommandAborted, {{"id", command.id}, {"by", "host"}});
      Complete(slot);
      return;
    }
  }
  RunElements(slot, command);
}

void SimHost::RunElements(AgentSlot& slot, Pending& command) {
  const auto& texts = command.command.Texts();
  // An empty list is reported as failed and then completes at once, since the loop below has
  // nothing to run.
  if (texts.empty()) {
    Failed(command, CommandOutcome::Fail(kStatusMalformed, "empty command list"));
  }
  // Resuming after a companion: its result is the status of the "AG" element, and a failure skips
  // the rest of the list.
  if (command.companion_result) {
    const CommandOutcome result = *command.companion_result;
    command.companion = false;
    command.companion_result.reset();
    ++command.next;
    core_->registers.S0 = result.status;
    if (result.status != 0) {
      Failed(command, result);
      command.next = texts.size();
    }
  }
  // Resuming after a machine answer: the answer ends that element just as a direct outcome would.
  if (command.machine_call) {
    const CommandOutcome answered = *command.machine_call->outcome;
    command.machine_call.reset();
    core_->registers.S0 = answered.status;
    if (EndElement(slot, command, answered)) return;
  }
  while (command.next < texts.size()) {
    const std::string& text = texts[command.next];
    if (IsCompanionCommand(text)) {
      StartCompanion(slot, command, text);
      // When StartCompanion leaves no companion running, the rest of the list is skipped and the
      // command completes.
      if (command.companion) return;
      command.next = texts.size();
      break;
    }
    const CommandOutcome outcome = ExecuteCommand(*core_, text);
    if (outcome.machine) {
      WaitForMachine(command, outcome.machine);
      return;
    }
    if (outcome.wait != Wait::kNone) {
      command.wait = outcome.wait;
      // jog_waiters counts the commands waiting on the jog box; ForgetWait takes each one back
      // off.
      if (outcome.wait == Wait::kJogBox) ++core_->desk.jog_waiters;
      return;
    }
    if (EndElement(slot, command, outcome)) return;
  }
  Complete(slot);
}

// Returns true when the element's answer time starts a timer, so the caller stops until it fires.
// A failing element still gets its answer time, and the rest of its list is skipped. Example:
// answer_time 0.25 at element 1 sets next to 2 and waits a quarter second.
bool SimHost::EndElement(AgentSlot& slot, Pending& command, const CommandOutcome& outcome) {
  ++command.next;
  if (outcome.status != 0) {
    Failed(command, outcome);
    command.next = command.command.Texts().size();
  }
  if (outcome.answer_time <= 0) return false;
  StartMachineTime(slot, command, outcome.answer_time);
  return true;
}

void SimHost::Failed(Pending& command, const CommandOutcome& outcome) {
  ui::RecordEvent("command failed",
                  {{"id", command.id}, {"status", outcome.status}, {"message", outcome.message}});
  // Every failure is recorded; only a command posted with report_errors adds its message to the
  // host messages.
  if (!command.report_errors) return;
  host_messages_.push_back(outcome.message);
  ui::RecordEvent("host message", {{"text", outcome.message}});
}

void SimHost::StartMachineTime(AgentSlot& slot, Pending& command, double seconds) {
  command.moving = true;
  const int slot_index = slot.index;
  const std::int32_t id = command.id;
  // The delay is the seconds times 1e6, so 0.25 gives 250000. The callback finds the command again
  // by slot index and id, so a command aborted or ended meanwhile is left alone.
  command.move_timer =
      ui::Loop().StartTimer(ui::Duration(static_cast<long long>(seconds * 1e6)), false,
                            [weak = weak_from_this(), slot_index, id] {
                              auto host = weak.lock();
                              auto* slot = host ? host->FindSlot(slot_index) : nullptr;
                              auto* command = slot ? host->FindCommand(*slot, id) : nullptr;
                              if (!command) return;
                              command->moving = false;
                              host->SchedulePump();
                            });
}

void SimHost::WaitForMachine(Pending& command, std::shared_ptr<MachineCall> call) {
  command.machine_call = std::move(call);
  // The answer only schedules a pass; Runnable then sees the outcome set, and RunElements reads
  // it.
  command.machine_call->answered = [weak = weak_from_this()] {
    if (auto host = weak.lock()) host->SchedulePump();
  };
}

void SimHost::StopMachine(Pending& command) {
  if (command.moving) ui::Loop().StopTimer(command.move_timer);
  if (command.machine_call) core_->link->Cancel(command.machine_call->request);
}

void SimHost::Complete(AgentSlot& slot) {
  // The head is popped before the agent hears of it, so a CommandComplete that posts again appends
  // behind the remaining commands.
  Pending done = std::move(slot.queue.front());
  slot.queue.pop_front();
  // Registers are synced with the machine before the comparison, so changes on the machine side
  // count.
  core_->SyncMachineRegisters();
  const bool changed = !(core_->registers == done.before) ||
                       !(core_->link->Position() == done.position_before) ||
                       core_->report.Lines().size() != done.report_lines_before;
  if (ui::TranscriptWants(kind::kCommandCompleted)) {
    ui::RecordEvent(kind::kCommandCompleted, {{"id", done.id}, {"status", core_->registers.S0}});
  }
  if (auto agent = slot.agent.lock(); agent && !slot.terminated) {
    // CommandComplete is called directly, not posted, and it is not called for an agent that has
    // ended.
    CallAgent(agent, "CommandComplete", [id = done.id](host::Agent& a) { a.CommandComplete(id); });
  }
  if (activity_listener_) {
    Notify(slot, HostActivity::Kind::kCommandCompleted, done.command.Describe(),
           core_->registers.S0);
  }
  ui::OfferOperatorTurn();
  // Only a completion that changed something counts as progress, so a poll
  // that never sees a change (a teach nobody retracts) runs into the
  // livelock budget instead of spinning for ever.
  if (changed) ui::Loop().NoteProgress();
  // A further pass lets the slot's next command start.
  SchedulePump();
}

void SimHost::ForgetWait(Pending& command) {
  if (command.wait == Wait::kJogBox) --core_->desk.jog_waiters;
  command.wait = Wait::kNone;
}

// ---------------------------------------------------------------- agents

void SimHost::CallAgent(const std::shared_ptr<host::Agent>& agent, const char* what,
                        const std::function<void(host::Agent&)>& call) {
  try {
    call(*agent);
  } catch (const ui::StuckRun&) {
    throw;  // the run is over; let it unwind to the test
  } catch (const std::exception& error) {
    ui::RecordEvent("agent error", {{"call", what}, {"error", error.what()}});
  }
}

void SimHost::PostToAgent(const std::weak_ptr<host::Agent>& agent, const char* what,
                          std::function<void(host::Agent&)> call) {
  // Runs on a later loop pass, and only if both the host and the agent are still alive then.
  ui::Loop().Post([weak_host = weak_from_this(), agent, what, call = std::move(call)] {
    auto host = weak_host.lock();
    auto target = agent.lock();
    if (host && target) host->CallAgent(target, what, call);
  });
}

void SimHost::AgentComplete(AgentSlot& slot, bool cancelled) {
  ui::RecordEvent(kind::kAgentComplete, {{"cancelled", cancelled}});
  // A second AgentComplete from the same agent, or one after its end, is only recorded.
  if (slot.terminated) return;
  Notify(slot, HostActivity::Kind::kAgentComplete, {}, 0, cancelled);
  EndAgent(slot);
  // The slot has already ended when its parent hears that the companion finished.
  if (slot.parent_slot >= 0) CompanionFinished(slot, cancelled);
}

void SimHost::Notify(const AgentSlot& slot, HostActivity::Kind kind, std::string text, long status,
                     bool cancelled) {
  if (!activity_listener_) return;
  HostActivity activity;
  activity.kind = kind;
  if (!slot.prog_id.empty()) {
    activity.agent = slot.prog_id;  // an agent's Name() need not be its ProgID
  } else if (const auto agent = slot.agent.lock()) {
    activity.agent = agent->Name();
  }
  activity.text = std::move(text);
  activity.status = status;
  activity.cancelled = cancelled;
  // A copy: the listener may set another listener.
  const auto listener = activity_listener_;
  listener(activity);
}

// Drops the agent's commands (and the companions its "AG" commands wait
// for) and posts its Terminate; the host lets go of it afterwards.
void SimHost::EndAgent(AgentSlot& slot) {
  // Marking the slot first makes any post during the teardown be ignored. Companion command ids
  // are collected before the queue is cleared because EndCompanionOf needs them, and it may end
  // further companions in turn.
  slot.terminated = true;
  std::vector<std::int32_t> companion_commands;
  for (auto& command : slot.queue) {
    StopMachine(command);
    ForgetWait(command);
    if (command.companion) companion_commands.push_back(command.id);
  }
  slot.queue.clear();
  for (const std::int32_t id : companion_commands) EndCompanionOf(slot, id);
  const int index = slot.index;
  ReadScanAgent(slot.agent);
  PostToAgent(slot.agent, "Terminate", [weak = weak_from_this(), index](host::Agent& a) {
    a.Terminate();
    if (auto host = weak.lock()) {
      // Releasing the owned reference after Terminate lets the agent go and stops AgentRunning
      // counting it.
      if (auto* done = host->FindSlot(index)) done->owned.reset();
    }
  });
}

void SimHost::EndCompanionOf(AgentSlot& parent, std::int32_t command) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    AgentSlot& companion = *slots_[i];
    // Only live companions started by this exact "AG" command of this parent are ended, and each
    // one ended posts a PostEnable to the parent.
    if (companion.terminated || companion.parent_slot != parent.index ||
        companion.parent_command != command) {
      continue;
    }
    ui::RecordEvent("companion ended", {{"id", command}});
    EndAgent(companion);
    PostToAgent(parent.agent, "PostEnable", [](host::Agent& a) { a.PostEnable(); });
  }
}

}  // namespace kenvar::sim
