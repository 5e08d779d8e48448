#pragma once
// kenvar-gui's host window over a fresh simulated host, shown, with Kenvar's
// agents registered and its strings loaded as the program has them, and a
// folder of the test's own for the files a walk writes. The host's settings,
// temporary files (a scan's data) and results database are in that folder
// too, so walks that run at the same time never share them.

#include <stdlib.h>

#include <QString>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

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
    for (const auto& [name, sub] : kOwnFolders) {
      if (const char* value = std::getenv(name)) saved_[name] = value;
      ::setenv(name, (folder_ / sub).c_str(), 1);
    }
    host_ = sim::SimHost::Create();
    window_ = std::make_unique<app::HostWindow>(host_);
    window_->show();
  }
  void TearDown() override {
    window_.reset();
    host_.reset();
    for (const auto& [name, sub] : kOwnFolders) {
      if (const auto it = saved_.find(name); it != saved_.end()) {
        ::setenv(name, it->second.c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
    std::filesystem::remove_all(folder_);
    GuiTest::TearDown();
  }

  QString InFolder(const char* name) const {
    return QString::fromStdString((folder_ / name).string());
  }

  const i18n::StringsUse strings_ = i18n::UseStrings();
  static constexpr std::pair<const char*, const char*> kOwnFolders[] = {
      {"KENVAR_REGISTRY", "registry.ini"},
      {"XDG_RUNTIME_DIR", "run"},
      {"XDG_CACHE_HOME", "cache"},
      {"XDG_DATA_HOME", "data"}};

  std::filesystem::path folder_;
  std::map<std::string, std::string> saved_;
  std::shared_ptr<sim::SimHost> host_;
  std::unique_ptr<app::HostWindow> window_;
};

}  // namespace kenvar::testing
