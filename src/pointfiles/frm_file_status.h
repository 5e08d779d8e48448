#pragma once
// frmFileStatus: the small status window of a file read (one line of text
// and a 0..100 progress bar), and the status view that drives it. Nothing in
// the system sets ShowFileStatus, so it normally stays loaded but hidden
// while it is updated.

#include <memory>
#include <string_view>

#include "pointfiles/read_status_view.h"
#include "ui/controls/label.h"
#include "ui/controls/progress_bar.h"
#include "ui/form.h"

namespace kenvar::pointfiles {

class FrmFileStatus : public ui::Form {
 public:
  FrmFileStatus();

  ui::Label& lblStatus;
  ui::ProgressBar& ProgressBar1;
};

// A fresh form for every read: unloading drops it, so the next read starts
// from the design texts.
class FormStatusView : public ReadStatusView {
 public:
  void ShowStatus(std::string_view text) override;
  void SetCaption(std::string_view caption) override;
  void SetProgress(int percent) override;
  void Hide() override;
  void Unload() override;

  // The form of the read in progress (nullptr between reads).
  std::shared_ptr<FrmFileStatus> Form() const { return form_; }

 private:
  FrmFileStatus& Ensure();

  std::shared_ptr<FrmFileStatus> form_;
};

}  // namespace kenvar::pointfiles
