#pragma once
// The dialogs on the simulated host: a small scan agent of the tests' own
// (it posts and waits as an agent does, and keeps what is inserted into its
// command list), English strings from the shipped tables, the settings store
// in a folder of the test, and an operator acting on the real forms and at
// the machine.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/form_dcc.h"
#include "host/common_data.h"
#include "host/context.h"
#include "host/feature_library.h"
#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "host/runless_scan_agent.h"
#include "platform/settings_store.h"
#include "sim/host/sim_host.h"
#include "sim/install/default_installation.h"
#include "sim/operator/machine_actions.h"
#include "tests/i18n/scoped_strings.h"
#include "tests/sim/sim_test_support.h"
#include "ui/event_loop.h"
#include "ui/forms_operator_target.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"

namespace kenvar::dialogs::testing {

struct InsertedRecord {
  std::string key;
  std::string text;
  int type = 0;
  friend bool operator==(const InsertedRecord&, const InsertedRecord&) = default;
};

// Only what the dialogs use is real: the sends (recorded, and waited for
// as an agent waits), the priority posts, the Cancel flag, the common data
// and the records inserted.
class TestScanAgent : public host::RunlessScanAgent {
 public:
  host::InitializeResult Initialize(std::shared_ptr<host::Context> context,
                                    const std::string&) override {
    context_ = std::move(context);
    return true;
  }
  void Terminate() override {
    terminating_ = true;
    common_.reset();
  }
  void CommandComplete(std::int32_t) override { pending_ = false; }
  std::string Name() const override { return "Test.ScanAgent"; }

  void InternalSendCommand(const host::Command& command,
                           std::optional<bool> report_errors = {}) override {
    if (terminating_ || !context_) return;
    SetCancel(false);
    sent_.push_back(command.Describe());
    pending_ = true;
    const auto id = context_->CommandPost(command, true, report_errors.value_or(true));
    ui::Loop().WaitUntil([this] { return !pending_ || Cancel() || terminating_; },
                         "command " + command.Describe());
    if (pending_ && Cancel()) context_->CommandAbort(id);
    pending_ = false;
  }
  void InternalPostPriority(const host::Command& command) override {
    priority_.push_back(command.Describe());
    if (context_ && !terminating_) context_->CommandPostPriority(command);
  }
  std::shared_ptr<host::Context> Context() const override { return context_; }
  std::shared_ptr<host::CommonData> MLB() override {
    if (!common_ && context_) {
      common_ = host::Factory().CreateAs<host::CommonData>(host::progid::kCommonData);
      common_->Initialize(context_->CommonDataProcess(), context_->CommonDataHandle());
    }
    return common_;
  }
  std::shared_ptr<host::CommonData> CallbackCommon() const override { return common_; }
  std::string LinearFormat() override { return linear_format_; }
  void InternalInsertCommand(const std::string& key, const std::string& command,
                             int type) override {
    if (!command.empty()) inserted_.push_back({key, command, type});
  }

  // Not used by the dialogs (no wizard, no run).
  std::shared_ptr<host::FeatureLibrary> FMC() override { return nullptr; }
  std::string ActivePlane() const override { return "XY"; }

  std::string linear_format_ = "0.0000";
  std::vector<std::string> sent_;
  std::vector<std::string> priority_;
  std::vector<InsertedRecord> inserted_;

 private:
  std::shared_ptr<host::Context> context_;
  std::shared_ptr<host::CommonData> common_;
  bool pending_ = false;
  bool terminating_ = false;
};

inline constexpr const char* kDcc = "FormDCC";
inline constexpr const char* kTip = "FormSelectTip";
inline constexpr const char* kInsertKey = "7";

// The simulated host's test (a private settings store and folders), with a
// machine that has a name and the scan agent the dialogs work for.
class DialogTest : public sim::testing::SimHostTest {
 protected:
  DialogTest()
      : strings_(i18n::SearchFolders{std::filesystem::path(KENVAR_SOURCE_DIR) / "resources"}) {
    EXPECT_TRUE(Store().SetValue(sim::kMachineKey, "Name", "Bench CMM").ok);
  }

  static platform::SettingsStore Store() { return platform::SettingsStore::Default(); }

  void StartHost(bool rotary_table = false) {
    sim::SimHostOptions options;
    options.install_defaults = false;
    options.machine.rotary_table = rotary_table;
    SimHostTest::StartHost(std::move(options));
    scan_agent_ = std::make_shared<TestScanAgent>();
    ASSERT_TRUE(scan_agent_->Initialize(host_->Attach(scan_agent_), "").ok);
  }

  // Opens FormDCC as the agent does and runs until the operator closes it;
  // returns the stuck-run report ("" when the run finished).
  std::string RunDialog() {
    if (!host_) StartHost();
    return ui::HeadlessLoopTest::Run([this] {
      auto dialog = std::make_shared<FormDCC>();
      dialog_ = dialog;
      EXPECT_TRUE(dialog->Initialize(scan_agent_, false, false));
      dialog->SetInsertKey(kInsertKey);
      dialog->ShowModal();
      dialog->Terminate();
    });
  }

  // Every step of the script acted and the run finished.
  void ExpectFinished(const std::string& stuck) {
    EXPECT_EQ("", stuck);
    EXPECT_TRUE(op_.Finished()) << op_.Describe() << op_.Failure();
    EXPECT_EQ("", op_.Failure());
  }

  ui::ControlRef Dcc(const char* control) const { return {kDcc, control}; }
  ui::Action TypeInto(const char* control, const std::string& text) const {
    return forms_.Type(Dcc(control), text);
  }
  ui::Action Click(const char* control) const { return forms_.Click(Dcc(control)); }
  ui::Action Expect(const char* control, const char* property, std::string value) const {
    return forms_.Expect(Dcc(control), property, std::move(value));
  }
  ui::Action CloseDialog() const { return Click("cmdClose"); }
  ui::Guard QueryEnded() const {
    return ui::When(
        [this] {
          const auto dialog = dialog_.lock();
          return dialog && !dialog->Querying();
        },
        "Query MP has ended");
  }

  i18n::ScopedStrings strings_;
  std::shared_ptr<TestScanAgent> scan_agent_;
  std::weak_ptr<FormDCC> dialog_;
  ui::FormsOperatorTarget target_;
  ui::FormActions forms_{target_};
  ui::OperatorScript op_;
};

}  // namespace kenvar::dialogs::testing
