#pragma once
// Fixtures of the report tests: a private settings store and folder per
// test, and the simulated host with a small scan agent of the tests' own
// for the dialogs.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/common_data.h"
#include "host/feature_library.h"
#include "host/plot_server.h"
#include "host/scan_settings.h"
#include "i18n/string_resources.h"
#include "report/standalone_scan_agent.h"
#include "sim/host/sim_host.h"
#include "support/headless_test.h"
#include "ui/forms_operator_target.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"

namespace kenvar::report::testing {

// A folder of the test's own holding its settings store.
class TempRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kenvar-report-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    const char* previous = std::getenv("KENVAR_REGISTRY");
    previous_registry_ = previous ? previous : "";
    setenv("KENVAR_REGISTRY", (folder_ / "registry.ini").c_str(), 1);
  }
  void TearDown() override {
    setenv("KENVAR_REGISTRY", previous_registry_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }
  std::string Write(const std::string& name, const std::string& content) const {
    std::ofstream(folder_ / name, std::ios::binary) << content;
    return (folder_ / name).string();
  }

  std::filesystem::path folder_;
  std::string previous_registry_;
};

// The tests' scan agent: the standalone agent, counting the unknown-scan
// plots it draws and failing them on request.
class TestScanAgent : public StandaloneScanAgent {
 public:
  using StandaloneScanAgent::StandaloneScanAgent;
  bool CreateUnknownPlot(ui::PictureBox& ctl, const std::string& file_name, int& view_no) override {
    ++unknown_plots;
    last_plot_file = file_name;
    if (fail_plots) return false;
    return StandaloneScanAgent::CreateUnknownPlot(ctl, file_name, view_no);
  }
  int unknown_plots = 0;
  bool fail_plots = false;
  std::string last_plot_file;
};

// A headless loop, a settings store of its own, the simulated host and the
// operator. Start() attaches the agent to a host of the given units.
class DialogTest : public ui::HeadlessLoopTest {
 protected:
  void SetUp() override {
    registry_.SetUp();
    i18n::ResetStrings();
    long language = 0;
    i18n::SelectLanguage(language);
  }
  void TearDown() override {
    host::SharedScanSettings().fit_plot_object.reset();
    if (agent_) agent_->Terminate();
    agent_.reset();
    host_.reset();
    registry_.TearDown();
    ui::HeadlessLoopTest::TearDown();
  }

  void Start(const std::string& target, const std::string& actual, bool inch = false) {
    if (agent_) agent_->Terminate();
    agent_.reset();
    host_.reset();  // one host at a time: it owns the class registrations
    sim::SimHostOptions options;
    options.machine.inches = inch;
    host_ = sim::SimHost::Create(options);
    agent_ = std::make_shared<TestScanAgent>(target, actual);
    ASSERT_TRUE(agent_->Initialize(host_->Attach(agent_), "").ok);
    host::SharedScanSettings().fit_plot_object = agent_->TargetPlotServer();
  }

  std::string Write(const std::string& name, const std::string& content) const {
    return registry_.Write(name, content);
  }

  // The command list records the dialog appended.
  std::vector<std::string> Records() {
    std::vector<std::string> records;
    auto fmc = agent_->FMC();
    fmc->ResetCommandList();
    for (host::Record record; fmc->GetNextRecord(record);) records.push_back(record.text);
    return records;
  }

  // Runs `invoke` as the agent's run does and fails the test when it got
  // stuck or the operator could not act.
  void RunDialog(const std::function<void()>& invoke) {
    const std::string stuck = Run(invoke);
    EXPECT_EQ(stuck, "");
    EXPECT_EQ(operator_.Failure(), "");
  }

  class Registry : public TempRegistry {
   public:
    using TempRegistry::folder_;
    using TempRegistry::SetUp;
    using TempRegistry::TearDown;
    using TempRegistry::Write;
    void TestBody() override {}
  } registry_;
  std::shared_ptr<sim::SimHost> host_;
  std::shared_ptr<TestScanAgent> agent_;
  ui::FormsOperatorTarget target_;
  ui::OperatorScript operator_;
  ui::FormActions forms_{target_};
};

}  // namespace kenvar::report::testing
