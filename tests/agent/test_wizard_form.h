#pragma once
// A small wizard form of the tests' own, implementing the wizard contract:
// it starts the agent's MainThread from a 1 ms timer after Initialize, as
// the real wizard does, and records what the agent asks of it into the
// active transcript ("wizard" events), so a test or a golden transcript
// shows the page walk. The motion editor is a plain list of items.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "agent/interim_contracts.h"
#include "agent/scan_agent_base.h"
#include "ui/event_loop.h"
#include "ui/operator_events.h"
#include "ui/transcript.h"

namespace kenvar::agent::testing {

inline constexpr std::string_view kWizardEvent = "wizard";
// Raised for the operator script when a page loads (subject: its number).
inline constexpr std::string_view kPageLoaded = "page loaded";

struct EditorItem {
  std::string key, text, status;
  friend bool operator==(const EditorItem&, const EditorItem&) = default;
};

class TestWizardForm : public wizard::WizardForm {
 public:
  // What the next form's Initialize answers (false: the wizard cannot start).
  static bool& InitializeAnswer() {
    static bool answer = true;
    return answer;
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

  bool Initialize(std::shared_ptr<host::ScanAgent> agent, long) override {
    agent_ = agent;
    Record("initialize");
    if (!InitializeAnswer()) return false;
    timer_ = ui::Loop().StartTimer(ui::Duration(1000), false, [weak = agent_] {
      if (auto a = weak.lock()) a->MainThread();
    });
    return true;
  }
  void PageLoad(int& page) override {
    auto agent = agent_.lock();
    ui::RecordEvent(kWizardEvent, {{"page", page}, {"back", agent && agent->OkToBack()}});
    if (agent) agent->AddHistory(page);
    ui::RaiseOperatorEvent(kPageLoaded, std::to_string(page));
  }
  void Show() override { Record("show"); }
  void Hide() override { Record("hide"); }
  void ShowSelf() override {}
  void PostEnable() override {}
  void PostDisable() override {}
  void DisableAll(bool disable) override { disabled = disable; }
  bool RCUActive() const override { return false; }
  void Unload() override {
    ui::Loop().StopTimer(timer_);
    unloaded = true;
    agent_.reset();
    Record("unload");
  }
  std::string Caption() const override { return "Scan Wizard"; }
  std::string TargetFileSpec() const override { return target_file; }
  std::string OutputFileName() const override { return output_file; }

  void MEClearList() override { items.clear(); }
  void MEAddItem(const std::string& key, const std::string& text,
                 const std::string& status) override {
    items.push_back({key, text, status});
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
  void MEButtonClick(const std::string& name) override { clicks.push_back(name); }
  std::string MECurrentKey() const override { return current_key; }
  std::string MESelectedKey() const override { return selected_key; }
  std::string MEInsertKey() const override { return insert_key; }
  void SetMEInsertKey(const std::string& key) override { insert_key = key; }
  std::string MESolveKey() const override { return solve_key; }
  void SetMESolveKey(const std::string& key) override { solve_key = key; }
  void MEFitCommandColumn(const std::string& text) override { column_text = text; }
  void SetMousePointer(int value) override { pointer = value; }

  std::string target_file, output_file;
  std::vector<EditorItem> items;
  std::string current_key, selected_key, insert_key, solve_key, column_text;
  std::vector<std::string> clicks;
  bool disabled = false;
  bool unloaded = false;
  int pointer = 0;

 private:
  void Record(const char* what) { ui::RecordEvent(kWizardEvent, {{"form", what}}); }

  std::weak_ptr<host::ScanAgent> agent_;
  ui::TimerId timer_ = 0;
};

}  // namespace kenvar::agent::testing
