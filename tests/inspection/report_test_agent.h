#pragma once
// A scan agent of the report tests' own: it holds the host objects a real
// scan agent holds, sends commands and waits for them on the loop, and
// remembers every command it sent. The report dialog sees nothing else.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "host/scan_agent.h"
#include "i18n/string_resources.h"
#include "ui/event_loop.h"

namespace kenvar::inspection::testing {

class ReportTestAgent : public host::ScanAgent {
 public:
  host::InitializeResult Initialize(std::shared_ptr<host::Context> context,
                                    const std::string&) override {
    context_ = std::move(context);
    long language = context_->Language();
    i18n::ResetStrings();
    i18n::SelectLanguage(language);
    mlb_ = host::Factory().CreateAs<host::CommonData>(host::progid::kCommonData);
    mlb_->Initialize(context_->CommonDataProcess(), context_->CommonDataHandle());
    fmc_ = host::Factory().CreateAs<host::FeatureLibrary>(host::progid::kFeatureLibrary);
    fmc_->Initialize();
    return true;
  }
  void Terminate() override {
    fmc_.reset();
    mlb_.reset();
    context_.reset();
  }
  void CommandComplete(std::int32_t id) override { last_completed_ = id; }
  std::string Name() const override { return "Test.ScanAgent"; }

  std::shared_ptr<host::Context> Context() const override { return context_; }
  std::shared_ptr<host::FeatureLibrary> FMC() const override { return fmc_; }
  std::shared_ptr<host::CommonData> MLB() const override { return mlb_; }
  std::string LinearFormat() const override { return "0.0000"; }
  std::string AngularFormat() const override { return "0.0000"; }
  void InternalSendCommand(const host::Command& command,
                           std::optional<bool> report_errors = {}) override {
    sent.push_back(command.Describe());
    const std::int32_t id = context_->CommandPost(command, true, report_errors.value_or(true));
    ++waiting;
    ui::Loop().WaitUntil([this, id] { return last_completed_ >= id; },
                         "test agent: " + sent.back());
    --waiting;
  }
  bool AutoFeatureMode() const override { return auto_feature_mode; }

  std::vector<std::string> sent;
  int waiting = 0;  // sends in progress
  bool auto_feature_mode = false;

 private:
  std::shared_ptr<host::Context> context_;
  std::shared_ptr<host::FeatureLibrary> fmc_;
  std::shared_ptr<host::CommonData> mlb_;
  std::int32_t last_completed_ = 0;
};

}  // namespace kenvar::inspection::testing
