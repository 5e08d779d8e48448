/*
 * Keeps the one status view the readers use, the form view until SetStatusView replaces it, and
 * implements the recording view that stands in for it in tests.
 */
#include "pointfiles/read_status_view.h"

#include <utility>

#include "pointfiles/frm_file_status.h"

namespace kenvar::pointfiles {

namespace {

// Never destroyed: the form it may hold must not outlive the forms registry
// at process exit.
std::shared_ptr<ReadStatusView>& InstalledView() {
  static auto* view = new std::shared_ptr<ReadStatusView>(std::make_shared<FormStatusView>());
  return *view;
}

}  // namespace

// Called first by ShowStatus, SetCaption and SetProgress; defaults are set only when not loaded,
// so after Unload the next such call starts again from the default caption, text and progress.
void RecordingStatusView::Load() {
  if (loaded_) return;
  loaded_ = true;
  caption_ = kDefaultStatusCaption;
  status_text_ = kDefaultStatusText;
  progress_ = 0;
}

void RecordingStatusView::ShowStatus(std::string_view text) {
  Load();
  visible_ = true;
  status_text_ = text;
}

void RecordingStatusView::SetCaption(std::string_view caption) {
  Load();
  caption_ = caption;
}

void RecordingStatusView::SetProgress(int percent) {
  Load();
  progress_ = percent;
  // Counts calls, repeats of the same percent included.
  ++progress_updates_;
}

void RecordingStatusView::Hide() {
  visible_ = false;
}

void RecordingStatusView::Unload() {
  loaded_ = false;
  visible_ = false;
}

std::shared_ptr<ReadStatusView> StatusView() {
  return InstalledView();
}

void SetStatusView(std::shared_ptr<ReadStatusView> view) {
  InstalledView() = view ? std::move(view) : std::make_shared<FormStatusView>();
}

}  // namespace kenvar::pointfiles
