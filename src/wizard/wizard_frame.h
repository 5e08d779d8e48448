#pragma once
// WizardFrame: the window both scan wizards share. It lays out the picture
// column, the page panels picAgent(n), the separator lines and the four
// navigation buttons; keeps the agent and its host objects; shows the page
// the agent asks for (PageLoad), applies the navigation rule after every
// handler, gives help per page, turns the close box into Cancel, and starts
// the agent's run from a one-tick timer once Initialize has returned. It
// also holds the motion editor, the last page of both wizards.
//
// A wizard derives from it and supplies its pages: what a page does when it
// is shown (PreparePage), its texts (LoadPageTexts) and when Next is enabled
// on it (NextEnabled).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/common_data.h"
#include "host/feature_library.h"
#include "host/scan_agent.h"
#include "ui/form.h"
#include "wizard/file_names.h"
#include "wizard/motion_editor.h"
#include "wizard/wizard_form.h"

namespace kenvar::ui {
class CommandButton;
class CommonDialog;
class PictureBox;
}  // namespace kenvar::ui

namespace kenvar::wizard {

// Window and element geometry, twips.
namespace frame_layout {
constexpr int kWidth = 10410;
constexpr int kHeight = 7545;
constexpr int kPanelLeft = 2070;
constexpr int kPanelTop = 135;
constexpr int kPanelWidth = 8205;
constexpr int kPanelHeight = 6330;
constexpr int kButtonTop = 6720;
constexpr int kButtonWidth = 1125;
constexpr int kButtonHeight = 345;
constexpr int kHelpContextDefault = 3;
}  // namespace frame_layout

struct FrameOptions {
  std::string name;              // frmVododAzaz, frmUnknown
  int panels = 0;                // page panels picAgent(0..panels-1)
  int pages = 0;                 // pages with texts (PageTextsLoaded flags)
  int editor_step = 0;           // the motion editor's step
  long caption = 0;              // window caption text
  std::string name_stem;         // default output names: KNOWN, UNKNOWN
  bool texts_every_time = true;  // page texts on every showing, else once
};

class WizardFrame : public ui::Form, public WizardForm {
 public:
  explicit WizardFrame(FrameOptions options);
  ~WizardFrame() override;

  // --- WizardForm ---
  bool Initialize(host::ScanAgent& agent, long language) override;
  void PageLoad(int& page) override;
  void Show() override { ui::Form::Show(); }
  void Hide() override { ui::Form::Hide(); }
  void ShowSelf() override;
  void PostEnable() override { SetEnabled(true); }
  void PostDisable() override { SetEnabled(false); }
  void DisableAll(bool disable) override;
  bool RCUActive() const override { return editor_->RCUActive(); }
  void SetRCUActive(bool active) override { editor_->SetRCUActive(active); }
  void Unload() override { ui::Form::Unload(); }
  void MEClearList() override { editor_->MEClearList(); }
  void MEAddItem(const std::string& key, const std::string& text, const std::string& tag = "",
                 std::optional<std::string> insert_key = std::nullopt) override {
    editor_->MEAddItem(key, text, tag, insert_key);
  }
  void MEDeleteItem(const std::string& key, bool deleted) override {
    editor_->MEDeleteItem(key, deleted);
  }
  void MESetCurrent(const std::string& key) override { editor_->MESetCurrent(key); }
  void MEButtonClick(const std::string& key) override { editor_->MEButtonClick(key); }
  std::string MESelectedKey() const override { return editor_->MESelectedKey(); }
  std::string MECurrentKey() const override { return editor_->MECurrentKey(); }
  void SetMECurrentKey(const std::string& key) override { editor_->SetMECurrentKey(key); }
  std::string MEInsertKey() const override { return editor_->MEInsertKey(); }
  void SetMEInsertKey(const std::string& key) override { editor_->SetMEInsertKey(key); }
  std::string MESolveKey() const override { return editor_->MESolveKey(); }
  void SetMESolveKey(const std::string& key) override { editor_->SetMESolveKey(key); }
  bool MEEnd() const override { return editor_->MEEnd(); }
  std::string Caption() const override { return ui::Form::Caption(); }
  std::string TargetFileSpec() const override { return {}; }
  std::string OutputFileName() const override;
  ui::Form& Window() override { return *this; }
  ui::ListView& CommandList() override { return editor_->List(); }

  // --- what the pages use ---
  // The agent while the window holds it (null after unload: the agent's
  // Terminate unloads its window, and a teach or query in progress ends).
  host::ScanAgent* Agent() const { return agent_; }
  const std::shared_ptr<host::FeatureLibrary>& FMC() const { return fmc_; }
  const std::shared_ptr<host::CommonData>& MLB() const { return mlb_; }
  const std::string& NumberFormat() const { return number_format_; }
  void SetNumberFormat(std::string format) { number_format_ = std::move(format); }
  bool ProbeCompState() const { return probe_comp_state_; }
  void SetProbeCompState(bool on) { probe_comp_state_ = on; }
  int ShownPage() const { return shown_page_; }
  long HelpContext() const { return help_context_; }
  bool HelpAvailable() const { return help_available_; }
  ui::PictureBox& Panel(int index) const;
  ui::CommonDialog& FileDialog() const;
  MotionEditor& Editor() const { return *editor_; }
  // Applies the navigation rule of the page shown.
  void UpdateNavigation() { UpdateNavigation(shown_page_); }
  void UpdateNavigation(int page);
  void SetNextEnabled(bool enabled);
  // KNOWN<n> / UNKNOWN<n>, counting in the program's information file.
  std::string DefaultScanFileName() const;

 protected:
  // The wizard's own part of Initialize (before the timer starts).
  virtual void InitializeWizard() {}
  // The wizard's own part of the window load (its extra captions).
  virtual void LoadWizardWindow() {}
  // Prepares the page of `step` (help context, values) and returns the
  // control that takes the focus, or null.
  virtual ui::Control* PreparePage(int step) = 0;
  virtual void LoadPageTexts(int step) = 0;
  // Whether Next is enabled on panel `page`; may throw (Next then stays
  // disabled).
  virtual bool NextEnabled(int page) = 0;
  void SetHelpContext(long context) { help_context_ = context; }
  // The motion editor page shown (PreparePage of the editor step).
  ui::Control* ShowEditorPage(bool load_texts);
  void ReleaseReferences() override;

 private:
  void BuildFrame();
  void WindowLoad();
  void StartTick();
  void OnNext();
  void OnBack();
  void OnCancel();
  void OnHelp();
  void OnQueryUnload(int& cancel, int mode);
  void LoadTexts(int step);

  FrameOptions options_;
  host::ScanAgent* agent_ = nullptr;  // the agent outlives its window
  std::shared_ptr<host::FeatureLibrary> fmc_;
  std::shared_ptr<host::CommonData> mlb_;
  std::unique_ptr<MotionEditor> editor_;
  int shown_page_ = 0;
  long help_context_ = frame_layout::kHelpContextDefault;
  std::vector<bool> page_texts_loaded_;
  std::string number_format_ = "0";
  bool help_available_ = false;
  bool probe_comp_state_ = false;
  bool images_pending_ = false;
  bool window_loaded_ = false;
};

}  // namespace kenvar::wizard
