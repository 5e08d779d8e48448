#pragma once
// The target-file wizard on the simulated host, driven by the tests' own
// scan agent (wizard_test_agent.h).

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
#include "wizard_test_agent.h"

namespace kenvar::wizard::testing {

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
