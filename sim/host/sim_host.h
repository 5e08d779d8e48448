#pragma once
// The simulated CMM host. Agents attach to it (or it starts them by ProgID)
// and get a context; the commands they post run through the event loop in
// posting order, one queue per agent, and complete by a call of the agent's
// CommandComplete from the loop, never inside the agent's own call. A
// command that needs the operator waits until the operator has acted at the
// machine (the Operator... members, called by operator scripts); "AG"
// commands start a companion agent by ProgID and complete when it has
// finished. Everything the host sees crosses into the active transcript.
//
// One host per process: it registers its classes ("Ombrel.Ombrel") with
// host::Factory() while it lives.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/agent.h"
#include "host/command.h"
#include "host/context.h"
#include "sim/host/host_core.h"
#include "sim/host/interpreter.h"
#include "sim/install/default_installation.h"
#include "ui/event_loop.h"

namespace kenvar::sim {

struct SimHostOptions {
  MachineSettings machine;
  Part part = DefaultPart();
  // Language the contexts report; 0 asks the agents for the default.
  long language = 0;
  // Where the session keeps its part program files; empty: a new folder in
  // the host temporary directory.
  std::string session_directory;
  // Fill missing settings-store entries on start (default installation).
  bool install_defaults = true;
  // Keep the session folder when the host closes (the command line does, so
  // its part program can be replayed).
  bool keep_session = false;
  // What the host puts in a scan agent's ScanMode before its Initialize.
  int scan_mode = 1;
  // Host-settable members set on every scan agent before its Initialize
  // ("FileName", "Prompt", "ReportCircles"), in order.
  std::vector<std::pair<std::string, std::string>> scan_agent_members;
  // Makes the machine the host's moves, touches, position queries and tip
  // changes drive, once the host starts (on the run's event loop); it may
  // throw kenvar::Error when the machine cannot be reached. None: the
  // simulated machine.
  std::function<std::shared_ptr<cmm::Machine>()> link;
};

class SimContext;

// What the host did that a front end shows as it happens.
struct HostActivity {
  enum class Kind {
    kCommandCompleted,  // `text` completed with status `status` (S0)
    kAgentComplete,     // the agent ended its run, `cancelled` or not
    kMonitorEvent,      // the agent reported an error: `text` describes it
  };
  Kind kind = Kind::kCommandCompleted;
  std::string agent;  // the ProgID the host started the agent by, else its Name()
  std::string text;
  long status = 0;
  bool cancelled = false;
};

class SimHost : public std::enable_shared_from_this<SimHost> {
 public:
  static std::shared_ptr<SimHost> Create(SimHostOptions options = {});
  ~SimHost();
  SimHost(const SimHost&) = delete;
  SimHost& operator=(const SimHost&) = delete;

  HostCore& Core() { return *core_; }
  const std::shared_ptr<HostCore>& SharedCore() const { return core_; }
  Faults& GetFaults() { return core_->faults; }
  const Installation& GetInstallation() const { return installation_; }

  // Gives `agent` a context of its own; the host calls the agent only
  // through the loop.
  std::shared_ptr<host::Context> Attach(const std::shared_ptr<host::Agent>& agent);
  // Creates the agent by ProgID, attaches it and posts its Initialize.
  // Throws kenvar::Error when the class cannot be created.
  std::shared_ptr<host::Agent> StartAgent(const std::string& prog_id,
                                          const std::string& command_line);

  // --- the operator at the machine ---
  // Drives the probe from where it is along `direction` (default -Z) until
  // it touches; the point waits for the command that asks for it ("QU",
  // "PB", "QP Q"). False (and nothing taken) when no surface was found.
  bool OperatorTakePoint(Vec3 direction = {0, 0, -1}, double travel = 500);
  // Moves the probe away from the last surface touched by hand.
  void OperatorRetract(double distance);
  void OperatorMoveTo(const Vec3& position);
  // An answer on the remote control unit ("D", "P", anything else).
  void OperatorAnswerRcu(std::string answer);
  void OperatorAnswerJogBox(JogAnswer answer);

  // --- the host's side of the scan agents ---
  // Sets a member the host may set ("FileName", "Prompt", "ReportCircles",
  // "ScanMode") on every running scan agent, through the loop, as the host
  // does on request. False for any other member.
  bool SetScanAgentMember(const std::string& member, const std::string& value);
  static bool IsScanAgentMember(const std::string& member);

  // --- what the host shows ---
  // The instruction list last handed over (the session's part program).
  const std::vector<std::string>& PartProgram() const { return part_program_; }
  std::string ProgramInformationFile() const { return program_information_file_; }
  std::string PartProgramFile() const;
  std::size_t PendingCommands() const;
  // Whether an agent other than `except` has a command the host has not
  // completed yet.
  bool AnyAgentWaits(const host::Agent* except = nullptr) const;
  // Whether an agent the host started (by ProgID, or a companion) has not
  // ended its run yet.
  bool AgentRunning() const;
  // "command 12 "QU @Take@,$C" waits for the operator to take a point", ...
  std::vector<std::string> Waiting() const;
  // What the first command waiting for the operator waits for (kNone: none).
  Wait OperatorWait() const;
  // Messages the host showed for failed commands, in order.
  const std::vector<std::string>& HostMessages() const { return host_messages_; }
  // Called after each activity, on the loop (one listener; empty: none), so
  // a front end follows the run without polling.
  void SetActivityListener(std::function<void(const HostActivity&)> listener) {
    activity_listener_ = std::move(listener);
  }

  // The commands of a saved part program (the instruction list without its
  // count and title lines). Throws kenvar::Error when it cannot be read.
  static std::vector<std::string> ReadPartProgram(const std::string& path);
  // The same from the file's text.
  static std::vector<std::string> ParsePartProgram(std::string_view text);

  // What the contexts hand to the common-data object's Initialize.
  long CommonDataProcess() const { return process_; }
  long CommonDataHandle() const { return handle_; }

 private:
  friend class SimContext;

  // A posted command on its way through the host.
  struct Pending {
    std::int32_t id = 0;
    host::Command command;
    bool report_errors = true;
    std::size_t next = 0;  // the element of a list to run next
    bool started = false;
    bool stalled = false;     // injected: never completes
    Wait wait = Wait::kNone;  // waits for the operator
    bool moving = false;      // the controller is still busy (a polled query's answer)
    ui::TimerId move_timer = 0;
    std::shared_ptr<MachineCall> machine_call;  // waits for the machine's answer
    bool companion = false;                     // an "AG" waits for its companion agent
    std::optional<CommandOutcome> companion_result;
    Registers before;  // to tell whether the command changed anything
    Vec3 position_before;
    std::size_t report_lines_before = 0;
  };

  // An agent attached to the host, with its own command queue.
  struct AgentSlot {
    int index = 0;
    std::weak_ptr<host::Agent> agent;
    std::shared_ptr<host::Agent> owned;  // agents the host started itself
    std::string prog_id;                 // the ProgID it started them by
    std::deque<Pending> queue;
    bool last_abort_status = false;
    bool terminated = false;
    // A companion: the slot and "AG" command that started it.
    int parent_slot = -1;
    std::int32_t parent_command = 0;
  };

  explicit SimHost(SimHostOptions options);
  void Start();

  // Context side.
  std::int32_t Post(AgentSlot& slot, const host::Command& command, bool report_errors);
  void Abort(AgentSlot& slot, std::int32_t id);
  void PostPriority(AgentSlot& slot, const host::Command& command);
  void AgentComplete(AgentSlot& slot, bool cancelled);
  void Instructions(std::vector<std::string> instructions);

  // The queues.
  void SchedulePump();
  void Pump();
  void RunHead(AgentSlot& slot);
  static bool Runnable(const AgentSlot& slot);
  void RunElements(AgentSlot& slot, Pending& command);
  // The element in hand ended with `outcome`: the next one is due (none after
  // a failure). True when a polled query's answer time holds the command.
  bool EndElement(AgentSlot& slot, Pending& command, const CommandOutcome& outcome);
  void Complete(AgentSlot& slot);
  void Failed(Pending& command, const CommandOutcome& outcome);
  // The command goes on once `seconds` of the loop's clock have passed.
  void StartMachineTime(AgentSlot& slot, Pending& command, double seconds);
  // The command goes on when the machine has answered `call`.
  void WaitForMachine(Pending& command, std::shared_ptr<MachineCall> call);
  // Stops the command's answer timer and its request to the machine.
  void StopMachine(Pending& command);
  void StartCompanion(AgentSlot& slot, Pending& command, const std::string& text);
  void CompanionFinished(AgentSlot& companion, bool cancelled);
  void EndAgent(AgentSlot& slot);
  // Ends the companion that the "AG" command `command` of `parent` started.
  void EndCompanionOf(AgentSlot& parent, std::int32_t command);
  void ResumeAfterCompanion(AgentSlot& companion, const CommandOutcome& result);
  void OperatorActed();
  AgentSlot* FindSlot(int index);
  Pending* FindCommand(AgentSlot& slot, std::int32_t id);
  void ForgetWait(Pending& command);

  // A scan agent before its Initialize: the host's scan mode and the
  // configured members. Other agents are left alone.
  void PrepareScanAgent(host::Agent& agent);
  // After a scan agent's AgentComplete: the host reads its members (into
  // the transcript), through the loop.
  void ReadScanAgent(const std::weak_ptr<host::Agent>& agent);

  // Tells the activity listener, if any, what `slot`'s agent did.
  void Notify(const AgentSlot& slot, HostActivity::Kind kind, std::string text = {},
              long status = 0, bool cancelled = false);

  // Calls into an agent, from the loop, never letting an exception out.
  void CallAgent(const std::shared_ptr<host::Agent>& agent, const char* what,
                 const std::function<void(host::Agent&)>& call);
  void PostToAgent(const std::weak_ptr<host::Agent>& agent, const char* what,
                   std::function<void(host::Agent&)> call);

  SimHostOptions options_;
  std::shared_ptr<HostCore> core_;
  Installation installation_;
  std::vector<std::unique_ptr<AgentSlot>> slots_;
  std::int32_t next_id_ = 1;
  bool pump_scheduled_ = false;
  std::size_t next_slot_ = 0;
  std::string program_information_file_;
  std::string session_directory_;
  bool owns_session_directory_ = false;
  std::vector<std::string> part_program_;
  std::vector<std::string> host_messages_;
  std::function<void(const HostActivity&)> activity_listener_;
  long process_ = 0;
  long handle_ = 0;
};

}  // namespace kenvar::sim
