/*
 * Implements the headless file chooser and the function that swaps in another chooser. Choose and
 * ConfirmOverwrite each post a question in the shared Pending state and raise an operator event.
 * They then block in the event loop until AnswerFileDialog fills the matching answer slot, and
 * finally clear the question and take the answer. ForeignModal brackets each wait, so the forms
 * registry counts a modal for its duration. Installed holds the current chooser, which is the
 * headless one unless SetFileChooser installs another.
 */
#include "ui/controls/file_chooser.h"

#include <utility>

#include "ui/event_loop.h"
#include "ui/forms_registry.h"
#include "ui/operator_events.h"

namespace kenvar::ui {
namespace {

// One dialog at a time: the file dialog is modal.
struct Pending {
  std::optional<FileDialogRequest> request;
  std::optional<std::string> overwrite_path;
  std::optional<FileDialogAnswer> answer;
  std::optional<bool> overwrite_answer;
  std::optional<FileDialogAnswer> carried;  // a new path given instead of Yes/No
};

Pending& State() {
  static Pending pending;
  return pending;
}

class ForeignModal {
 public:
  ForeignModal() { Forms().PushForeignModal(); }
  ~ForeignModal() { Forms().PopForeignModal(); }
  ForeignModal(const ForeignModal&) = delete;
  ForeignModal& operator=(const ForeignModal&) = delete;
};

class HeadlessFileChooser : public FileChooser {
 public:
  FileDialogAnswer Choose(const FileDialogRequest& request) override {
    Pending& state = State();
    // A path given in place of Yes/No to the overwrite question is returned here at once, without
    // showing the dialog. For example, answering the question about "/a.txt" with "/b.txt" makes
    // ConfirmOverwrite return false, and this call then returns "/b.txt".
    if (state.carried) return *std::exchange(state.carried, std::nullopt);
    ForeignModal modal;
    state.request = request;
    // Clears any stale answer, so only an answer given during this wait ends it.
    state.answer.reset();
    RaiseOperatorEvent(operator_event::kFileDialogShown, request.title);
    Loop().NoteProgress();
    try {
      Loop().WaitUntil([&state] { return state.answer.has_value(); },
                       "file dialog \"" + request.title + "\"");
    } catch (...) {
      state.request.reset();
      throw;
    }
    state.request.reset();
    // std::exchange takes the answer and empties the slot for the next dialog.
    return *std::exchange(state.answer, std::nullopt);
  }

  bool ConfirmOverwrite(const std::string& path) override {
    Pending& state = State();
    ForeignModal modal;
    state.overwrite_path = path;
    state.overwrite_answer.reset();
    RaiseOperatorEvent(operator_event::kFileDialogShown, "overwrite " + path);
    Loop().NoteProgress();
    try {
      Loop().WaitUntil([&state] { return state.overwrite_answer.has_value(); },
                       "overwrite question for " + path);
    } catch (...) {
      state.overwrite_path.reset();
      throw;
    }
    state.overwrite_path.reset();
    return *std::exchange(state.overwrite_answer, std::nullopt);
  }
};

std::shared_ptr<FileChooser>& Installed() {
  static std::shared_ptr<FileChooser> chooser = std::make_shared<HeadlessFileChooser>();
  return chooser;
}

}  // namespace

void SetFileChooser(std::shared_ptr<FileChooser> chooser) {
  // A null chooser puts a fresh headless chooser back.
  Installed() = chooser ? std::move(chooser) : std::make_shared<HeadlessFileChooser>();
}

FileChooser& CurrentFileChooser() {
  return *Installed();
}

bool FileDialogShowing() {
  return State().request || State().overwrite_path;
}

const FileDialogRequest* PendingFileDialog() {
  return State().request ? &*State().request : nullptr;
}

std::optional<std::string> PendingOverwriteQuestion() {
  return State().overwrite_path;
}

std::string AnswerFileDialog(const std::optional<std::string>& path) {
  Pending& state = State();
  // The overwrite question is checked first, so while it waits a path never answers the open
  // request.
  if (state.overwrite_path) {
    // Yes requires an exact string match. A cancel (nullopt) means No and carries nothing forward.
    const bool yes = path && *path == *state.overwrite_path;
    state.overwrite_answer = yes;
    if (path && !yes) state.carried = FileDialogAnswer{false, *path, 0};
    return {};
  }
  if (!state.request) return "no file dialog is showing";
  // A second answer is rejected until Choose has taken the first.
  if (state.answer) return "the file dialog has been answered already";
  // A default-built FileDialogAnswer has cancelled set to true, so nullopt cancels the dialog.
  state.answer = path ? FileDialogAnswer{false, *path, 0} : FileDialogAnswer{};
  return {};
}

}  // namespace kenvar::ui
