#include "agent/form_target_report.h"

#include "agent/target_report.h"
#include "agent/target_report_post.h"
#include "ui/controls/command_button.h"
#include "ui/dialog_services.h"
#include "ui/event_loop.h"

namespace kenvar::agent {
namespace {

constexpr int kFormWidth = 3105;
constexpr int kFormHeight = 900;
constexpr int kButtonLeft = 600;
constexpr int kButtonTop = 120;
constexpr int kButtonWidth = 1875;
constexpr int kButtonHeight = 375;

ui::CommandButton& AddButton(ui::Form& form, const char* name, const char* caption) {
  auto& button = form.Add<ui::CommandButton>(name);
  button.SetCaption(caption);
  button.Move(kButtonLeft, kButtonTop, kButtonWidth, kButtonHeight);
  return button;
}

}  // namespace

FormTargetReport::FormTargetReport() : ui::Form(kFormTargetReportName) {
  SetCaption("Target Report");
  SetBorderStyle(ui::border_style::kFixedDialog);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Move(0, 0, kFormWidth, kFormHeight);
  auto& post = AddButton(*this, "cmdPost", "Post");
  post.SetVisible(false);
  post.on_click = [this] { OnPost(); };
  AddButton(*this, "cmdAbort", "Abort Scan").on_click = [this] { OnAbort(); };
  on_load = [this] { OnLoad(); };
}

void FormTargetReport::Start(std::weak_ptr<TargetReport> agent,
                             std::shared_ptr<host::CommonData> common, std::string command_line) {
  agent_ = std::move(agent);
  common_ = std::move(common);
  command_line_ = std::move(command_line);
  Show();
  // Setting the controls' design properties may already have loaded the
  // form, before its load handler was in place.
  if (!load_done_) OnLoad();
}

void FormTargetReport::OnLoad() {
  if (load_done_) return;
  load_done_ = true;
  ui::ApplyDialogFont(*this);
  Move(Left() - Width(), Top());
  ui::PostButtonClick(Get<ui::CommandButton>("cmdPost"));
}

void FormTargetReport::OnPost() {
  const auto agent = agent_.lock();
  if (!agent) return;
  const std::string command_line = command_line_;
  PostTargetReport(*agent, common_, command_line);
  agent->InternalTerminate();
}

void FormTargetReport::OnAbort() {
  // The readers close their files before they return, so no file is open
  // here; what is left is to end the agent.
  if (const auto agent = agent_.lock()) agent->InternalTerminate();
}

void FormTargetReport::ReleaseReferences() {
  agent_.reset();
  common_.reset();
}

}  // namespace kenvar::agent
