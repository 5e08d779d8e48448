#pragma once
// The file status window seen from the readers: one line of text, a 0..100
// progress bar and a caption. The readers talk to this interface only: the
// default drives the frmFileStatus form (frm_file_status.h); tests install a
// view that records what it is given.

#include <memory>
#include <string>
#include <string_view>

namespace kenvar::pointfiles {

inline constexpr std::string_view kDefaultStatusCaption = "[File Conversion Status]";
inline constexpr std::string_view kDefaultStatusText = "[Reading Input File]";

class ReadStatusView {
 public:
  virtual ~ReadStatusView() = default;
  // Shows the window without waiting and sets its status line.
  virtual void ShowStatus(std::string_view text) = 0;
  virtual void SetCaption(std::string_view caption) = 0;
  virtual void SetProgress(int percent) = 0;
  virtual void Hide() = 0;
  virtual void Unload() = 0;
};

// Remembers the window's state instead of showing it.
class RecordingStatusView : public ReadStatusView {
 public:
  void ShowStatus(std::string_view text) override;
  void SetCaption(std::string_view caption) override;
  void SetProgress(int percent) override;
  void Hide() override;
  void Unload() override;

  bool Loaded() const { return loaded_; }
  bool Visible() const { return visible_; }
  const std::string& Caption() const { return caption_; }
  const std::string& StatusText() const { return status_text_; }
  int Progress() const { return progress_; }
  int ProgressUpdates() const { return progress_updates_; }

 private:
  void Load();

  bool loaded_ = false;
  bool visible_ = false;
  std::string caption_;
  std::string status_text_;
  int progress_ = 0;
  int progress_updates_ = 0;
};

// The view the readers use: the frmFileStatus form unless another is installed.
// A read holds its own reference, so installing another view meanwhile is safe.
std::shared_ptr<ReadStatusView> StatusView();
// Installs `view` (nullptr restores the form view).
void SetStatusView(std::shared_ptr<ReadStatusView> view);

}  // namespace kenvar::pointfiles
