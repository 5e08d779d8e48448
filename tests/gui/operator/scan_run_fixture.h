#pragma once
// kenvar-gui's host window over a fresh simulated host, shown, with Kenvar's
// agents registered and its strings loaded as the program has them, and a
// folder of the test's own for the files a walk writes.

#include <stdlib.h>

#include <QString>
#include <filesystem>
#include <memory>

#include "agent/agent_registry.h"
#include "gui_fixture.h"
#include "host_window.h"
#include "i18n/string_resources.h"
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
    std::string pattern = (std::filesystem::temp_directory_path() / "kenvar-walk-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    window_->show();
  }
  void TearDown() override {
    window_.reset();
    host_.reset();
    std::filesystem::remove_all(folder_);
    GuiTest::TearDown();
  }

  QString InFolder(const char* name) const {
    return QString::fromStdString((folder_ / name).string());
  }

  const i18n::StringsUse strings_ = i18n::UseStrings();
  std::shared_ptr<sim::SimHost> host_ = sim::SimHost::Create();
  std::unique_ptr<app::HostWindow> window_ = std::make_unique<app::HostWindow>(host_);
  std::filesystem::path folder_;
};

}  // namespace kenvar::testing
