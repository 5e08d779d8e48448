#pragma once
// A host that keeps nothing: its context completes every command on the next
// pass of the loop (or never, when told so) and records what it was asked;
// its common data holds the feature counter, the unit and the probe's
// position, which moves on at each position query. For agent tests
// and for measuring the agent's own work without a host behind it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/agent.h"
#include "host/common_data.h"
#include "host/context.h"
#include "host/feature_library.h"
#include "ui/event_loop.h"
#include "ui/operator_turns.h"

namespace kenvar::agent::testing {

class FakeCommonData : public host::CommonData {
 public:
  bool Initialize(long, long) override { return true; }
  bool Inches() const override { return inches; }
  double Altitude() const override { return 0; }
  double Clearance() const override { return 0; }
  bool MpOnLine() const override { return on_line; }
  long S0() const override { return s0; }
  std::string S0D() const override { return s0d; }
  long S4() const override { return 0; }
  long S6A(int index) const override { return index == 0 ? counter : 3; }
  void SetS6A(int index, long value) override {
    if (index == 0) counter = value;
  }
  double S7() const override { return s7; }
  double s8() const override { return position.x; }
  double s10() const override { return position.y; }
  double s11() const override { return position.z; }
  long s1() const override { return 2; }
  long s2() const override { return 3; }
  long s3() const override { return 4; }
  double s(int, int) const override { return 0; }
  void SetS(int, int, double) override {}
  bool LimitTolerancing() const override { return false; }
  bool MMCTolerancing() const override { return false; }
  long DataAddress() const override { return 0; }

  bool inches = false;
  long counter = 0;
  long s0 = 0;
  std::string s0d;
  double s7 = 0;
  bool on_line = true;
  host::Vector3 position{};
  // Each position query moves the probe on: the n-th answers n times this
  // step, so a stored position shows which query it came from.
  host::Vector3 position_step{1, 2, 3};
  int position_queries = 0;

  void AnswerPositionQuery() {
    const double n = ++position_queries;
    position = {position_step.x * n, position_step.y * n, position_step.z * n};
  }
};

class FakeContext : public host::Context {
 public:
  explicit FakeContext(std::weak_ptr<host::Agent> agent) : agent_(std::move(agent)) {}
  long Language() const override { return 1033; }
  std::int32_t CommandPost(const host::Command& command, bool, bool) override {
    const std::int32_t id = ++last_id;
    ++posted;
    if (keep) commands.push_back(command);
    if (common && command.First() == "QP") common->AnswerPositionQuery();
    if (on_post) on_post(command);
    if (!stall) {
      ui::Loop().Post([this, agent = agent_, id] {
        if (auto a = agent.lock()) a->CommandComplete(id);
        if (after_complete) after_complete(id);
        // As a host does after each completion.
        ui::OfferOperatorTurn();
      });
    }
    return id;
  }
  void CommandAbort(std::int32_t id) override { aborted.push_back(id); }
  bool LastAbortStatus() const override { return false; }
  void CommandPostPriority(const host::Command&) override {}
  void AgentComplete(bool cancelled) override {
    ++completes;
    cancelled_flags.push_back(cancelled);
  }
  void MonitorEventPost(int, const std::vector<host::Value>& info) override {
    std::string line;
    for (const auto& value : info) line += value.AsText() + "|";
    monitor_events.push_back(line);
  }
  void SetInstructionAccumulator(std::vector<std::string> list) override {
    instructions = std::move(list);
  }
  std::string ProgramInformationFile() const override { return information_file; }
  std::string UserKey() const override { return "Users\\Operator"; }
  std::string MachineKey() const override { return "Machines\\CMM1"; }
  host::Value MachineProperty(const std::string&) const override { return {}; }
  long HostMlbVersion() const override { return 1; }
  long CommonDataProcess() const override { return 1; }
  long CommonDataHandle() const override { return 1; }

  bool keep = true;    // keep the commands posted
  bool stall = false;  // never complete
  // Runs in the same pass as each completion, right after it (a host that
  // completes and then terminates the agent).
  std::function<void(std::int32_t id)> after_complete;
  // Runs when a command is posted (a host that sets its registers for it).
  std::function<void(const host::Command&)> on_post;
  // Answers the position queries ("QP"), when set.
  std::shared_ptr<FakeCommonData> common;
  std::vector<std::string> instructions;
  std::int32_t last_id = 0;
  long posted = 0;
  int completes = 0;
  std::vector<host::Command> commands;
  std::vector<std::int32_t> aborted;
  std::vector<bool> cancelled_flags;
  std::vector<std::string> monitor_events;  // "number|source|description||"
  std::string information_file;

 private:
  std::weak_ptr<host::Agent> agent_;
};

}  // namespace kenvar::agent::testing
