#pragma once
// A wizard (the target-file wizard unless named) on the simulated host,
// driven by the tests' own scan agent (wizard_test_agent.h).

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
#include "support/headless_test.h"
#include "tests/i18n/scoped_strings.h"
#include "tests/sim/sim_test_support.h"
#include "ui/forms_operator_target.h"
#include "ui/operator_actions.h"
#include "ui/operator_script.h"
#include "ui/transcript.h"
#include "wizard/frm_vodod_azaz.h"
#include "wizard_test_agent.h"

namespace kenvar::wizard::testing {

// The simulated host's test folder and transcript (SimHostTest) with the
// wizard and its agent in place of the plain recording agent.
template <class Wizard>
class WizardTestOf : public sim::testing::SimHostTest {
 protected:
  WizardTestOf() { host::SharedScanSettings() = {}; }
  using ui::HeadlessLoopTest::Run;
  ~WizardTestOf() override {
    if (agent_) agent_->Terminate();
    form_.reset();
    agent_.reset();
  }

  // A host with a flat part at z = 0 and the wizard initialised (its start
  // timer armed, not yet run).
  void Start(sim::MachineSettings machine = {}, bool walk_pages = false,
             const std::string& part = "plane:0,0,0,0,0,1;noise:0") {
    if (agent_) agent_->Terminate();
    form_.reset();
    agent_.reset();
    host_.reset();  // one host at a time
    host_ = sim::SimHost::Create(
        {.machine = machine, .part = sim::ParsePart(part), .install_defaults = false});
    agent_ = std::make_shared<WizardTestAgent>();
    agent_->walk_pages_ = walk_pages;
    ASSERT_TRUE(agent_->Initialize(host_->Attach(agent_), "/NOCODE").ok);
    form_ = std::make_shared<Wizard>();
    agent_->form_ = form_;
    form_->Initialize(*agent_, 1033);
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
    return form_->template Get<T>(name, index);
  }
  std::string File(const std::string& name, const std::string& text = "MM\n") const {
    const std::string path = dir_ + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* file = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), file);
    std::fclose(file);
    return path;
  }

  i18n::ScopedStrings strings_{i18n::SearchFolders{KENVAR_SOURCE_DIR "/resources"}};
  ui::FormsOperatorTarget target_;
  ui::FormActions forms_{target_};
  std::shared_ptr<WizardTestAgent> agent_;  // hides the recording agent
  std::shared_ptr<Wizard> form_;
};

using WizardTest = WizardTestOf<FrmVododAzaz>;

}  // namespace kenvar::wizard::testing
