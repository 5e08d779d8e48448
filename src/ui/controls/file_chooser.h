#pragma once
// Who answers a CommonDialog's open or save request. Headless, the dialog
// waits on the event loop until the operator script answers it
// (AnswerFileDialog); the desktop presenter installs a chooser that shows a
// real file dialog. Answers a CommonDialog checks (a file that must exist,
// a file that would be overwritten) come back through the same chooser.

#include <memory>
#include <optional>
#include <string>

namespace kenvar::ui {

struct FileDialogRequest {
  bool save = false;
  std::string title;
  std::string file_name;
  std::string init_dir;
  std::string filter;
  int filter_index = 1;
  long flags = 0;
  // Why the previous answer was refused ("File not found"), or "".
  std::string refusal;
};

struct FileDialogAnswer {
  bool cancelled = true;
  std::string path;
  int filter_index = 0;  // 0: unchanged
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual FileDialogAnswer Choose(const FileDialogRequest& request) = 0;
  // "<path> already exists. Do you want to replace it?": true for Yes.
  virtual bool ConfirmOverwrite(const std::string& path) = 0;
};

// nullptr puts the headless chooser back.
void SetFileChooser(std::shared_ptr<FileChooser> chooser);
FileChooser& CurrentFileChooser();

// The headless chooser's operator side.
bool FileDialogShowing();
// The request waiting for its answer (nullptr when none).
const FileDialogRequest* PendingFileDialog();
// The overwrite question waiting (the path), if any.
std::optional<std::string> PendingOverwriteQuestion();
// Answers the waiting dialog: a path, or cancel (nullopt). While the
// overwrite question waits, the same path means Yes, cancel means No, and
// another path means No and is taken as the dialog's next answer. Returns ""
// or why it could not be answered.
std::string AnswerFileDialog(const std::optional<std::string>& path);

}  // namespace kenvar::ui
