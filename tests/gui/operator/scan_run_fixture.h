#pragma once
// kenvar-gui's host window over a fresh simulated host, shown, with Kenvar's
// agents registered and its strings loaded as the program has them, and a
// folder of the test's own (OwnFolders) for the files a walk writes.

#include <QString>
#include <filesystem>
#include <memory>

#include "agent/agent_registry.h"
#include "gui_fixture.h"
#include "host_window.h"
#include "i18n/string_resources.h"
#include "own_folders.h"
#include "sim/host/sim_host.h"

namespace kenvar::testing {

class ScanRunTest : public gui::GuiTest {
 protected:
  ScanRunTest() {
    long language = 1033;
    i18n::SelectLanguage(language);
    static const bool registered = (agent::RegisterAgents(), true);
    static_cast<void>(registered);
  }

  void SetUp() override {
    own_ = std::make_unique<OwnFolders>();
    folder_ = own_->Folder();
    host_ = sim::SimHost::Create();
    window_ = std::make_unique<app::HostWindow>(host_);
    window_->show();
  }
  void TearDown() override {
    window_.reset();
    host_.reset();
    own_.reset();
    GuiTest::TearDown();
  }

  QString InFolder(const char* name) const {
    return QString::fromStdString((folder_ / name).string());
  }

  const i18n::StringsUse strings_ = i18n::UseStrings();
  std::unique_ptr<OwnFolders> own_;
  std::filesystem::path folder_;
  std::shared_ptr<sim::SimHost> host_;
  std::unique_ptr<app::HostWindow> window_;
};

}  // namespace kenvar::testing
