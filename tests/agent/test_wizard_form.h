#pragma once
// A small wizard form of the tests' own, implementing the wizard contract:
// it starts the agent's MainThread from a 1 ms timer after Initialize, as
// the real wizard does, and records what the agent asks of it into the
// active transcript ("wizard" events), so a test or a golden transcript
// shows the page walk. The motion editor is a plain list of items.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent/scan_agent_base.h"
#include "host/scan_agent.h"
#include "ui/controls/command_button.h"
#include "ui/controls/list_view.h"
#include "ui/event_loop.h"
#include "ui/form.h"
#include "ui/operator_events.h"
#include "ui/transcript.h"
#include "wizard/wizard_form.h"

namespace kenvar::agent::testing {

inline constexpr std::string_view kWizardEvent = "wizard";
// Raised for the operator script when a page loads (subject: its number).
inline constexpr std::string_view kPageLoaded = "page loaded";

struct EditorItem {
  std::string key, text, status;
  friend bool operator==(const EditorItem&, const EditorItem&) = default;
};

// The window behind it: Next, Back and Cancel buttons (cmdNext, cmdBack,
// cmdCancel) that set the agent's flags, and the editor's command list.
class TestWizardWindow : public ui::Form {
 public:
  TestWizardWindow() : Form("frmTestWizard") {
    auto& list = Add<ui::ListView>("lvwCommands");
    list.SetView(ui::list_view_style::kReport);
    list.AddColumn("command", "Command", 600);
    Add<ui::CommandButton>("cmdNext").on_click = [this] { Press(&host::ScanAgent::SetAdvance); };
    Add<ui::CommandButton>("cmdBack").on_click = [this] { Press(&host::ScanAgent::SetbAck); };
    Add<ui::CommandButton>("cmdCancel").on_click = [this] { Press(&host::ScanAgent::SetCancel); };
  }
  host::ScanAgent* agent = nullptr;

 private:
  void Press(void (host::ScanAgent::*set)(bool)) {
    if (agent) (agent->*set)(true);
  }
};

class TestWizardForm : public wizard::WizardForm {
 public:
  // What the next form's Initialize answers (false: the wizard cannot start).
  static bool& InitializeAnswer() {
    static bool answer = true;
    return answer;
  }
  // The target file new forms start with.
  static std::string& DefaultTargetFile() {
    static std::string file;
    return file;
  }
  // The commands new forms' pages send while they load.
  static std::vector<std::string>& DefaultPageCommands() {
    static std::vector<std::string> commands;
    return commands;
  }
  // Whether the start-up timer runs MainThread (false: the test drives).
  static bool& StartsMainThread() {
    static bool starts = true;
    return starts;
  }
  // The form created last.
  static std::shared_ptr<TestWizardForm>& Last() {
    static std::shared_ptr<TestWizardForm> last;
    return last;
  }
  static void RegisterFor(const std::string& name) {
    RegisterWizardForm(name, [] {
      Last() = std::make_shared<TestWizardForm>();
      return Last();
    });
  }

  bool Initialize(host::ScanAgent& agent, long) override {
    agent_ = &agent;
    window_->agent = &agent;
    Record("initialize");
    if (!InitializeAnswer()) return false;
    // The choices its pages would start with: an automatic run that ends
    // without a report dialog.
    agent.SetMode(host::kModeAutomatic);
    host::SharedScanSettings().display_target_report = false;
    if (!StartsMainThread()) return true;
    timer_ = ui::Loop().StartTimer(ui::Duration(1000), false, [this] {
      if (agent_) agent_->MainThread();
    });
    return true;
  }
  void PageLoad(int& page) override {
    host::ScanAgent* agent = agent_;
    ui::RecordEvent(kWizardEvent, {{"page", page}, {"back", agent && agent->OkToBack()}});
    if (agent) agent->AddHistory(page);
    // As the unknown scan's page does when it shows its fields: the host's
    // altitude into the library, so the moves above the contour clear it.
    if (agent) agent->Altitude();
    window_->Show();
    // The page's own commands, sent while it loads (as the DCC page's
    // queries are).
    if (agent) {
      for (const std::string& command : page_commands)
        agent->InternalSendCommand(host::Command(command));
    }
    ui::RaiseOperatorEvent(kPageLoaded, std::to_string(page));
  }
  void Show() override {
    Record("show");
    window_->Show();
  }
  void Hide() override {
    Record("hide");
    window_->Hide();
  }
  void ShowSelf() override { ++show_self_calls; }
  void PostEnable() override {}
  void PostDisable() override {}
  void DisableAll(bool disable) override { disabled = disable; }
  bool RCUActive() const override { return rcu_active; }
  void SetRCUActive(bool value) override { rcu_active = value; }
  void Unload() override {
    ui::Loop().StopTimer(timer_);
    unloaded = true;
    agent_ = nullptr;
    window_->agent = nullptr;
    window_->Unload();
    Record("unload");
  }
  std::string Caption() const override { return "Scan Wizard"; }
  std::string TargetFileSpec() const override { return target_file; }
  std::string OutputFileName() const override { return output_file; }
  ui::Form& Window() override { return *window_; }
  ui::ListView& CommandList() override { return window_->Get<ui::ListView>("lvwCommands"); }

  void MEClearList() override { items.clear(); }
  void MEAddItem(const std::string& key, const std::string& text, const std::string& status,
                 std::optional<std::string> before) override {
    const std::string at = before.value_or(insert_key);
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const EditorItem& item) { return item.key == at; });
    items.insert(at.empty() ? items.end() : found, {key, text, status});
  }
  void MEDeleteItem(const std::string& key, bool deleted) override {
    for (auto& item : items) {
      if (item.key == key) item.status = deleted ? "DELETED" : "";
    }
  }
  void MESetCurrent(const std::string& key) override {
    current_key = key;
    ui::RecordEvent(kWizardEvent, {{"current", key}});
  }
  void MEButtonClick(const std::string& name) override {
    clicks.push_back(name);
    if (agent_) agent_->MESetCommand(name);
  }
  std::string MECurrentKey() const override { return current_key; }
  void SetMECurrentKey(const std::string& key) override { current_key = key.empty() ? "END" : key; }
  std::string MESelectedKey() const override {
    return selected_key.empty() ? current_key : selected_key;
  }
  std::string MEInsertKey() const override { return insert_key; }
  void SetMEInsertKey(const std::string& key) override { insert_key = key; }
  std::string MESolveKey() const override { return solve_key; }
  void SetMESolveKey(const std::string& key) override { solve_key = key; }
  bool MEEnd() const override { return current_key == "END"; }

  std::string target_file = DefaultTargetFile(), output_file;
  std::vector<EditorItem> items;
  std::string current_key, selected_key, insert_key, solve_key;
  std::vector<std::string> clicks;
  std::vector<std::string> page_commands = DefaultPageCommands();  // sent by every page as it loads
  int show_self_calls = 0;
  bool disabled = false;
  bool rcu_active = false;
  bool unloaded = false;

 private:
  void Record(const char* what) { ui::RecordEvent(kWizardEvent, {{"form", what}}); }

  host::ScanAgent* agent_ = nullptr;  // the agent outlives its window
  std::shared_ptr<TestWizardWindow> window_ = std::make_shared<TestWizardWindow>();
  ui::TimerId timer_ = 0;
};

}  // namespace kenvar::agent::testing
