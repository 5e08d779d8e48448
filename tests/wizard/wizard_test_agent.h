/*
 * Stands in for the host's scan agent in the wizard tests. Initialize builds the common data and
 * feature library objects that later calls read, so it must run first. Each command is recorded in
 * sent_ and posted to the host, and the caller is blocked on the UI loop until the host reports
 * completion, the operator presses Next, Back or Cancel, or the agent terminates. With walk_pages_
 * set, MainThread shows form_ and loads pages in turn until Cancel, or until the page leaves 1 to
 * last_page_. Fields are public so tests can set the start page and editor items and read what was
 * sent, visited and cancelled.
 */
#pragma once
// A small scan agent for the wizard's tests and benchmarks: it keeps the host
// objects, sends commands and waits for their completion as a scan agent
// does, walks the pages as the operator presses Next and Back, and loads
// the editor's items into the motion editor.

#include <memory>
#include <string>
#include <vector>

#include "host/object_factory.h"
#include "host/prog_ids.h"
#include "host/scan_agent.h"
#include "ui/event_loop.h"
#include "wizard/wizard_frame.h"

namespace kenvar::wizard::testing {

class WizardTestAgent : public host::ScanAgent {
 public:
  host::InitializeResult Initialize(std::shared_ptr<host::Context> context,
                                    const std::string&) override {
    context_ = std::move(context);
    mlb_ = host::Factory().CreateAs<host::CommonData>(host::progid::kCommonData);
    // The common data is initialised on the context's process and handle before the library reads
    // the inch mode from it.
    mlb_->Initialize(context_->CommonDataProcess(), context_->CommonDataHandle());
    fmc_ = host::Factory().CreateAs<host::FeatureLibrary>(host::progid::kFeatureLibrary);
    fmc_->Initialize();
    fmc_->NewFeature(-1);
    fmc_->SetInchMode(mlb_->Inches());
    // A plain true becomes the result whose ok flag the tests assert.
    return true;
  }
  void Terminate() override {
    // This is set before the form unloads so that every wait in InternalSendCommand and MainThread
    // ends and later sends return at once.
    terminating_ = true;
    if (form_) form_->Unload();
  }
  // Any completion clears the wait, because the id is not matched against the posted command.
  void CommandComplete(std::int32_t) override { pending_ = false; }
  std::string Name() const override { return "Test.ScanAgent"; }

  std::shared_ptr<host::Context> Context() const override { return context_; }
  std::shared_ptr<host::FeatureLibrary> FMC() override { return fmc_; }
  std::shared_ptr<host::CommonData> MLB() override { return mlb_; }
  void InternalSendCommand(const host::Command& command,
                           std::optional<bool> report_errors = {}) override {
    if (terminating_) return;
    // Clearing the navigation flags first keeps a press made before this send from ending its wait
    // at once.
    advance_ = back_ = cancel_ = false;
    sent_.push_back(command.Describe());
    pending_ = true;
    const auto id = context_->CommandPost(command, true, report_errors.value_or(true));
    // The lambda reads the members by reference, so flags set by the form during the loop end the
    // wait.
    ui::Loop().WaitUntil([&] { return !pending_ || terminating_ || advance_ || back_ || cancel_; },
                         "command");
    // A wait ended by Next, Back or Cancel aborts the still-running command, while on termination
    // it is left alone.
    if (pending_ && !terminating_) context_->CommandAbort(id);
    pending_ = false;
  }
  std::shared_ptr<host::CommonData> CallbackCommon() const override { return mlb_; }
  void InternalPostPriority(const host::Command& command) override {
    context_->CommandPostPriority(command);
  }
  bool DCCAvailable() const override { return dcc_available_; }
  std::string Prompt() const override { return {}; }
  void SetPrompt(const std::string&) override {}
  int Process() const override { return 0; }
  void SetProcess(int) override {}
  std::string ActivePlane() const override { return fmc_->ActivePlane(); }
  void SetActivePlane(int) override {}
  std::string ProbeCompType() const override { return fmc_->ProbeCompType(); }
  void SetProbeCompType(int) override {}
  void AxisCount(int, int) override {}
  void SetOrder(int) override {}
  int PointsNeeded() const override { return -1; }
  void SetPointsNeeded(int) override {}
  void SetTolerance(const std::string&, double) override {}
  void InternalInsertCommand(const std::string&, const std::string&, int) override {}
  // Back is only offered past the first page.
  bool OkToBack() const override { return page_ > 1; }
  // The host's altitude (millimetres) into the library, in the host's unit.
  double Altitude() override {
    const double millimetres = mlb_->Altitude();
    fmc_->SetAltitude(millimetres);
    // The library always gets the millimetre value, and the caller gets inches when the host is in
    // inch mode, so 25.4 mm returns 1.
    return mlb_->Inches() ? millimetres / 25.4 : millimetres;
  }
  void SetAltitude(double value) override { fmc_->SetAltitude(value); }
  void AddHistory(int page) override { history_.push_back(page); }
  // Walks the pages as the run states do: Next, Back and Cancel move on.
  void MainThread() override {
    ++main_thread_calls_;
    // Without walk_pages_ the form is never shown and finished_ stays false, so nothing waiting on
    // it would return.
    if (!walk_pages_) return;
    form_->Show();
    // With page_ 1 and last_page_ 5, Next on page 5 makes page_ 6 and Back on page 1 makes it 0,
    // and both end the walk with cancelled_on_ still 0.
    while (!terminating_ && page_ >= 1 && page_ <= last_page_) {
      // Flags are cleared before each load so the previous page's press does not end the next
      // wait.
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
    // finished_ is set on every exit from the walk, whether by Cancel, termination or leaving the
    // page range.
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
    // Items go in the order of editor_items_, and an END entry is always appended after them.
    for (const auto& [key, text] : editor_items_) form_->MEAddItem(key, text);
    form_->MEAddItem("END", "End of command list", "END");
  }
  void MESetCommand(const std::string& key) override { editor_commands_.push_back(key); }

  std::shared_ptr<host::Context> context_;
  std::shared_ptr<host::CommonData> mlb_;
  std::shared_ptr<host::FeatureLibrary> fmc_;
  std::shared_ptr<WizardFrame> form_;
  // Each sent command's description, in order; the tests count entries by this text.
  std::vector<std::string> sent_;
  // Pages reported by the form through AddHistory, including repeats when walking back.
  std::vector<int> history_;
  std::vector<std::string> editor_commands_;
  std::vector<std::pair<std::string, std::string>> editor_items_;
  std::string file_name_;
  bool dcc_available_ = true;
  bool walk_pages_ = false;
  bool pending_ = false, terminating_ = false, finished_ = false;
  bool advance_ = false, back_ = false, cancel_ = false;
  // This counts only loads made by MainThread, so pages shown directly by a test are not included.
  int pages_loaded_ = 0;
  // page_ is the page MainThread starts from, and cancelled_on_ stays 0 unless Cancel ends the
  // walk.
  int mode_ = 0, page_ = 1, last_page_ = 5, cancelled_on_ = 0, main_thread_calls_ = 0;
};

}  // namespace kenvar::wizard::testing
