#pragma once
// The unknown-contour wizard frmUnknown on the simulated host, with what its
// tests read: the scan fields, the direction options, and the settings the
// feature library was given.

#include <string>
#include <vector>

#include "host/feature_library.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/option_button.h"
#include "ui/controls/text_box.h"
#include "wizard/frm_unknown.h"
#include "wizard/unknown_scan_definition.h"
#include "wizard_test_support.h"

namespace kenvar::wizard::testing {

// The library's settings as the wizard left them.
struct LibrarySettings : host::FeatureLibrary {
  static const host::FeatureSettings& Of(const host::FeatureLibrary& library) {
    return library.*(&LibrarySettings::settings_);
  }
};

class UnknownWizardTest : public WizardTestOf<FrmUnknown> {
 protected:
  // The wizard on a fresh host, showing `page`.
  void Open(sim::MachineSettings machine = {}, int page = 2) {
    Start(machine);
    agent_->last_page_ = kUnknownScanCommandListPage;
    ShowPage(page);
  }
  ui::TextBox& Field(int index) { return Control<ui::TextBox>("txtData", index); }
  std::string Text(int index) { return Field(index).Text(); }
  std::vector<std::string> Texts(int first, int count = 3) {
    std::vector<std::string> texts;
    for (int i = first; i < first + count; ++i) texts.push_back(Text(i));
    return texts;
  }
  // The operator types `text` over field `index` and leaves it.
  void Enter(int index, const std::string& text) {
    Field(index).SetFocus();
    if (text.empty()) {
      form_->OperatorType("\b");  // Backspace over the selected text
    } else {
      form_->OperatorType(text);
    }
    Field(index == kIncrementField ? kAltitudeField : kIncrementField).SetFocus();
  }
  const host::FeatureSettings& Library() const { return LibrarySettings::Of(*agent_->fmc_); }
  bool NextEnabled() { return Control<ui::CommandButton>("cmdNext").Enabled(); }
  void Click(const char* name, int index = -1) {
    EXPECT_EQ("", Run([&] { form_->Get<ui::Control>(name, index).OperatorClick(); }));
  }
  // "+y", "Other" or "none".
  std::string SelectedDirection() {
    for (int i = 0; i < kDirectionOptions; ++i) {
      auto& option = Control<ui::OptionButton>("optScanDirection", i);
      if (option.Value()) return i == kOtherDirection ? "Other" : option.Caption();
    }
    return "none";
  }
  // The enabled options, "+x -x +y -y Other".
  std::string EnabledDirections() {
    std::string enabled;
    for (int i = 0; i < kDirectionOptions; ++i) {
      if (!Control<ui::OptionButton>("optScanDirection", i).Enabled()) continue;
      if (!enabled.empty()) enabled += ' ';
      enabled += i == kOtherDirection ? "Other" : kAxisDirections[i].caption;
    }
    return enabled;
  }
  std::vector<std::string> Items(const char* list) {
    std::vector<std::string> items;
    auto& box = Control<ui::ComboBox>(list);
    for (int i = 0; i < box.ListCount(); ++i) items.push_back(box.List(i));
    return items;
  }
};

}  // namespace kenvar::wizard::testing
