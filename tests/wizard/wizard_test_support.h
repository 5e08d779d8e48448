#pragma once
// The target-file wizard on the simulated host, driven by a small scan agent
// of the tests' own: it keeps the host objects, sends commands and waits for
// their completion as a scan agent does, walks the pages as the operator
// presses Next and Back, and loads the host's command list into the editor.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "host/scan_agent.h"
#include "host/scan_settings.h"
#include "i18n/string_numbers.h"
#include "sim/host/sim_host.h"
#include "tests/i18n/scoped_strings.h"
#include "ui/forms_operator_target.h"
#include "ui/headless_test.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"
#include "ui/transcript.h"
#include "wizard/frm_vodod_azaz.h"

namespace kenvar::wizard::testing {

class WizardTestAgent : public host::ScanAgent,
                        public std::enable_shared_from_this<WizardTestAgent> {
 public:
  host::InitializeResult Initialize(std::shared_ptr<host::Context> context,
                                    const std::string&) override {
    context_ = std::move(context);
    mlb_ = host::Factory().CreateAs<host::CommonData>(host::progid::kCommonData);
    mlb_->Initialize(context_->CommonDataProcess(), context_->CommonDataHandle());
    fmc_ = host::Factory().CreateAs<host::FeatureLibrary>(host::progid::kFeatureLibrary);
    fmc_->Initialize();
    fmc_->NewFeature(-1);
    fmc_->SetInchMode(mlb_->Inches());
    return true;
  }
  void Terminate() override {
    terminating_ = true;
    if (form_) form_->Unload();
  }
  void CommandComplete(std::int32_t) override { pending_ = false; }
  std::string Name() const override { return "Test.ScanAgent"; }

  std::shared_ptr<host::Context> Context() const override { return context_; }
  std::shared_ptr<host::FeatureLibrary> FMC() override { return fmc_; }
  std::shared_ptr<host::CommonData> MLB() override { return mlb_; }
  void InternalSendCommand(const host::Command& command,
                           std::optional<bool> report_errors = {}) override {
    if (terminating_) return;
    advance_ = back_ = cancel_ = false;
    sent_.push_back(command.Describe());
    pending_ = true;
    const auto id = context_->CommandPost(command, true, report_errors.value_or(true));
    ui::Loop().WaitUntil([&] { return !pending_ || terminating_ || advance_ || back_ || cancel_; },
                         "command");
    if (pending_ && !terminating_) context_->CommandAbort(id);
    pending_ = false;
  }
  int Resolution() override { return static_cast<int>(mlb_->S6A(1)); }
  bool DCCAvailable() override { return dcc_available_; }
  bool TeachMode() const override { return false; }
  bool OkToBack() const override { return page_ > 1; }
  double Altitude() override { return fmc_->Altitude(); }
  void SetAltitude(double value) override { fmc_->SetAltitude(value); }
  void AddHistory(int page) override { history_.push_back(page); }
  // Walks the pages as the run states do: Next, Back and Cancel move on.
  void MainThread() override {
    ++main_thread_calls_;
    if (!walk_pages_) return;
    form_->Show();
    while (!terminating_ && page_ >= 1 && page_ <= last_page_) {
      advance_ = back_ = cancel_ = false;
      form_->PageLoad(page_);
      ++pages_loaded_;
      ui::Loop().WaitUntil([&] { return advance_ || back_ || cancel_ || terminating_; },
                           "the operator");
      if (cancel_) {
        cancelled_on_ = page_;
        break;
      }
      page_ += advance_ ? 1 : -1;
    }
    finished_ = true;
  }
  bool Advance() const override { return advance_; }
  void SetAdvance(bool value) override { advance_ = value; }
  bool bAck() const override { return back_; }
  void SetbAck(bool value) override { back_ = value; }
  bool Cancel() const override { return cancel_; }
  void SetCancel(bool value) override { cancel_ = value; }
  int Mode() const override { return mode_; }
  void SetMode(int mode) override { mode_ = mode; }
  bool AutoMode() const override { return mode_ == 1; }
  std::string FileName() const override { return file_name_; }
  void SetFileName(const std::string& name) override { file_name_ = name; }
  void MELoadCommandList() override {
    form_->MEClearList();
    for (const auto& [key, text] : editor_items_) form_->MEAddItem(key, text);
    form_->MEAddItem("END", "End of command list", std::string("END"));
  }
  void MESetCommand(const std::string& key) override { editor_commands_.push_back(key); }

  std::shared_ptr<host::Context> context_;
  std::shared_ptr<host::CommonData> mlb_;
  std::shared_ptr<host::FeatureLibrary> fmc_;
  std::shared_ptr<FrmVododAzaz> form_;
  std::vector<std::string> sent_;
  std::vector<int> history_;
  std::vector<std::string> editor_commands_;
  std::vector<std::pair<std::string, std::string>> editor_items_;
  std::string file_name_;
  bool dcc_available_ = true;
  bool walk_pages_ = false;
  bool pending_ = false, terminating_ = false, finished_ = false;
  bool advance_ = false, back_ = false, cancel_ = false;
  int pages_loaded_ = 0;
  int mode_ = 0, page_ = 1, last_page_ = 5, cancelled_on_ = 0, main_thread_calls_ = 0;
};

class WizardTest : public ui::HeadlessLoopTest {
 protected:
  WizardTest() : transcript_scope_(transcript_) {
    const auto base = std::filesystem::temp_directory_path() /
                      ("kenvar-wizard-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    dir_ = base.string();
    ::setenv("KENVAR_REGISTRY", (dir_ + "/registry.ini").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir_ + "/run").c_str(), 1);
    host::SharedScanSettings() = {};
  }
  ~WizardTest() override {
    if (agent_) agent_->Terminate();
    form_.reset();
    agent_.reset();
    host_.reset();
    std::filesystem::remove_all(dir_);
  }

  // A host with a flat part at z = 0 and the wizard initialised (its start
  // timer armed, not yet run).
  void Start(sim::MachineSettings machine = {}, bool walk_pages = false) {
    if (agent_) agent_->Terminate();
    form_.reset();
    agent_.reset();
    host_.reset();  // one host at a time
    host_ = sim::SimHost::Create({.machine = machine,
                                  .part = sim::ParsePart("plane:0,0,0,0,0,1;noise:0"),
                                  .install_defaults = false});
    agent_ = std::make_shared<WizardTestAgent>();
    agent_->walk_pages_ = walk_pages;
    agent_->Initialize(host_->Attach(agent_), "/NOCODE");
    form_ = CreateTargetWizard();
    agent_->form_ = form_;
    form_->Initialize(agent_, 1033);
  }
  // Shows `step` as the agent would.
  void ShowPage(int step) {
    form_->Show();
    Run([&] { form_->PageLoad(step); });
  }
  // The commands the agent sent, from `from` on.
  std::vector<std::string> Sent(std::size_t from = 0) const {
    return {agent_->sent_.begin() + static_cast<long>(from), agent_->sent_.end()};
  }
  long Count(const std::string& command) const {
    return std::count(agent_->sent_.begin(), agent_->sent_.end(), command);
  }
  template <class T>
  T& Control(const char* name, int index = -1) {
    return form_->Get<T>(name, index);
  }
  std::string File(const std::string& name, const std::string& text = "MM\n") const {
    const std::string path = dir_ + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* file = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), file);
    std::fclose(file);
    return path;
  }

  std::string dir_;
  ui::Transcript transcript_;
  ui::ScopedTranscript transcript_scope_;
  i18n::ScopedStrings strings_{i18n::SearchFolders{KENVAR_SOURCE_DIR "/resources"}};
  ui::FormsOperatorTarget target_;
  ui::FormActions forms_{target_};
  std::shared_ptr<sim::SimHost> host_;
  std::shared_ptr<WizardTestAgent> agent_;
  std::shared_ptr<FrmVododAzaz> form_;
};

}  // namespace kenvar::wizard::testing
