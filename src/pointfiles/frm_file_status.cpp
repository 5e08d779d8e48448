/*
 * Builds the read-status window: a fixed dialog with a caption, one label and a 0 to 100 progress
 * bar, centred on the screen when it loads. FormStatusView creates the form lazily on its first
 * call, and Unload releases it. The next read therefore gets a newly constructed form with the
 * default texts again.
 */
#include "pointfiles/frm_file_status.h"

#include <string>

#include "ui/screen.h"

namespace kenvar::pointfiles {

namespace {

constexpr int kFormWidth = 4890;
constexpr int kFormHeight = 1275;
constexpr int kMargin = 120;
constexpr int kControlWidth = 4530;
constexpr int kControlHeight = 255;

}  // namespace

FrmFileStatus::FrmFileStatus()
    : ui::Form("frmFileStatus"),
      lblStatus(Add<ui::Label>("lblStatus")),
      ProgressBar1(Add<ui::ProgressBar>("ProgressBar1")) {
  SetCaption(std::string(kDefaultStatusCaption));
  SetBorderStyle(ui::border_style::kFixedDialog);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Move(0, 0, kFormWidth, kFormHeight);
  // Centring waits for load so the screen model is read then; Width and Height come from the Move
  // above.
  on_load = [this] {
    const ui::ScreenModel& screen = ui::Screen();
    Move((screen.Width() - Width()) / 2, (screen.Height() - Height()) / 2);
  };
  lblStatus.Move(kMargin, kMargin, kControlWidth, kControlHeight);
  lblStatus.SetCaption(std::string(kDefaultStatusText));
  ProgressBar1.Move(kMargin, 2 * kMargin + kControlHeight, kControlWidth, kControlHeight);
  ProgressBar1.SetMin(0);
  ProgressBar1.SetMax(100);
}

FrmFileStatus& FormStatusView::Ensure() {
  if (!form_) form_ = std::make_shared<FrmFileStatus>();
  return *form_;
}

void FormStatusView::ShowStatus(std::string_view text) {
  FrmFileStatus& form = Ensure();
  // Any of these calls re-creates the form after Unload, so a status update never reaches a
  // released form.
  form.Show();
  form.lblStatus.SetCaption(std::string(text));
}

void FormStatusView::SetCaption(std::string_view caption) {
  Ensure().SetCaption(std::string(caption));
}

void FormStatusView::SetProgress(int percent) {
  Ensure().ProgressBar1.SetValue(percent);
}

void FormStatusView::Hide() {
  // A form that was never created or is not loaded is left alone, rather than being built just to
  // hide it.
  if (form_ && form_->IsLoaded()) form_->Hide();
}

void FormStatusView::Unload() {
  if (!form_) return;
  // form_ is cleared before Unload runs, so a status call made during unloading builds a new form.
  // The local pointer keeps the old form alive until Unload returns.
  const std::shared_ptr<FrmFileStatus> form = std::move(form_);
  form->Unload();
}

}  // namespace kenvar::pointfiles
