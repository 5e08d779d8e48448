#pragma once
// A simulated host on a fresh headless loop, with its settings store and
// temporary folders in a private folder of the test, and a plain agent that
// posts commands and records what the host calls.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/agent.h"
#include "host/context.h"
#include "sim/host/sim_host.h"
#include "support/headless_test.h"
#include "ui/transcript.h"

namespace kenvar::sim::testing {

class RecordingAgent : public host::Agent {
 public:
  host::InitializeResult Initialize(std::shared_ptr<host::Context> context,
                                    const std::string& command_line) override {
    context_ = std::move(context);
    command_line_ = command_line;
    ++initialized_;
    return initialize_result_;
  }
  void Terminate() override {
    EXPECT_FALSE(in_host_call_) << "Terminate called inline";
    ++terminated_;
    if (on_terminate_) on_terminate_();
  }
  void CommandComplete(std::int32_t id) override {
    EXPECT_FALSE(in_host_call_) << "CommandComplete called inline";
    completed_.push_back(id);
  }
  void PostEnable() override { ++enabled_; }
  void PostDisable() override { ++disabled_; }
  std::string Name() const override { return "Test.Agent"; }

  // Posts as an agent does; the host must not call back inside.
  std::int32_t Post(const host::Command& command, bool report_errors = true) {
    in_host_call_ = true;
    const auto id = context_->CommandPost(command, true, report_errors);
    in_host_call_ = false;
    return id;
  }
  void Complete(bool cancelled) {
    in_host_call_ = true;
    context_->AgentComplete(cancelled);
    in_host_call_ = false;
  }
  bool Completed(std::int32_t id) const {
    return std::find(completed_.begin(), completed_.end(), id) != completed_.end();
  }

  std::shared_ptr<host::Context> context_;
  std::string command_line_;
  host::InitializeResult initialize_result_{true};
  std::function<void()> on_terminate_;
  std::vector<std::int32_t> completed_;
  int initialized_ = 0, terminated_ = 0, enabled_ = 0, disabled_ = 0;
  bool in_host_call_ = false;
};

class SimHostTest : public ui::HeadlessLoopTest {
 protected:
  SimHostTest() : transcript_scope_(transcript_) {
    const auto base = std::filesystem::temp_directory_path() /
                      ("kenvar-sim-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    dir_ = base.string();
    ::setenv("KENVAR_REGISTRY", (dir_ + "/registry.ini").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir_ + "/run").c_str(), 1);
  }
  ~SimHostTest() override {
    agent_.reset();
    host_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Most tests leave the settings store alone (installing its defaults
  // takes many locked writes); the installation tests install.
  void StartHost(SimHostOptions options = {.install_defaults = false}) {
    options.part = ParsePart(std::string(kDefaultPartSpec) + ";noise:0");
    host_ = SimHost::Create(std::move(options));
    agent_ = std::make_shared<RecordingAgent>();
    agent_->context_ = host_->Attach(agent_);
  }

  // Posts and waits for the completion; returns S0.
  long Run(const host::Command& command) {
    const auto id = agent_->Post(command);
    loop_->WaitUntil([&] { return agent_->Completed(id); }, "command " + command.Describe());
    return host_->Core().registers.S0;
  }
  Registers& R() { return host_->Core().registers; }
  // The transcript's entries of `kind`, as JSON lines.
  std::vector<std::string> Entries(std::string_view kind) const {
    std::vector<std::string> out;
    for (const auto& entry : transcript_.Entries()) {
      if (entry.kind == kind) out.push_back(entry.Json());
    }
    return out;
  }

  std::string dir_;
  ui::Transcript transcript_;
  ui::ScopedTranscript transcript_scope_;
  std::shared_ptr<SimHost> host_;
  std::shared_ptr<RecordingAgent> agent_;
};

}  // namespace kenvar::sim::testing
