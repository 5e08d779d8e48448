/*
 * Implements the file dialog's properties and its open/save loop. Show builds a FileDialogRequest
 * from the properties and asks CurrentFileChooser until an answer is accepted or cancelled. Each
 * answer is resolved against InitDir and DefaultExt, then checked by Refuse against Flags. A
 * refused answer's reason goes back in the next request while the dialog asks again. An accepted
 * path goes through SetFileName, which also derives FileTitle, so the two stay in step.
 */
#include "ui/controls/common_dialog.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "ui/control_error.h"
#include "ui/controls/file_chooser.h"

namespace kenvar::ui {

CommonDialog::CommonDialog(Form& form, std::string name, int index)
    : Control(form, ControlKind::kCommonDialog, std::move(name), index) {
  InitSize(480, 480);
  InitTabStop(false);
}

const std::string& CommonDialog::FileName() const {
  Touch();
  return file_name_;
}

void CommonDialog::SetFileName(std::string name) {
  // FileTitle is recomputed only when Assign reports that FileName changed. For example,
  // "/data/report.txt" gives "report.txt".
  if (!Assign(file_name_, std::move(name), "FileName")) return;
  file_title_ = std::filesystem::path(file_name_).filename().string();
}

const std::string& CommonDialog::FileTitle() const {
  Touch();
  return file_title_;
}

const std::string& CommonDialog::Filter() const {
  Touch();
  return filter_;
}
void CommonDialog::SetFilter(std::string filter) {
  Assign(filter_, std::move(filter), "Filter");
}
int CommonDialog::FilterIndex() const {
  Touch();
  return filter_index_;
}
void CommonDialog::SetFilterIndex(int index) {
  Assign(filter_index_, index, "FilterIndex");
}
long CommonDialog::Flags() const {
  Touch();
  return flags_;
}
void CommonDialog::SetFlags(long flags) {
  Assign(flags_, flags, "Flags");
}
const std::string& CommonDialog::InitDir() const {
  Touch();
  return init_dir_;
}
void CommonDialog::SetInitDir(std::string dir) {
  Assign(init_dir_, std::move(dir), "InitDir");
}
const std::string& CommonDialog::DialogTitle() const {
  Touch();
  return dialog_title_;
}
void CommonDialog::SetDialogTitle(std::string title) {
  Assign(dialog_title_, std::move(title), "DialogTitle");
}
const std::string& CommonDialog::DefaultExt() const {
  Touch();
  return default_ext_;
}
void CommonDialog::SetDefaultExt(std::string ext) {
  Assign(default_ext_, std::move(ext), "DefaultExt");
}
bool CommonDialog::CancelError() const {
  Touch();
  return cancel_error_;
}
void CommonDialog::SetCancelError(bool on) {
  Assign(cancel_error_, on, "CancelError");
}

void CommonDialog::ShowOpen() {
  Show(false);
}
void CommonDialog::ShowSave() {
  Show(true);
}

std::string CommonDialog::Resolve(const std::string& path) const {
  std::filesystem::path resolved(path);
  // Absolute answers are kept as they are. For example, InitDir "/data" and the answer "report"
  // with DefaultExt "txt" resolve to "/data/report.txt".
  if (resolved.is_relative() && !init_dir_.empty())
    resolved = std::filesystem::path(init_dir_) / resolved;
  if (!resolved.has_extension() && !default_ext_.empty()) {
    // DefaultExt works with or without its leading dot; both "txt" and ".txt" add ".txt". A name
    // such as "archive.tar" already has an extension and gets none added.
    resolved += (default_ext_.front() == '.' ? "" : ".") + default_ext_;
  }
  // lexically_normal removes "." and ".." parts, so "/data/../out/a.txt" becomes "/out/a.txt".
  return resolved.lexically_normal().string();
}

std::string CommonDialog::Refuse(bool save, const std::string& path) const {
  // The error_code overloads make a filesystem failure count as "not there" instead of throwing.
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  // The must-exist check applies only when opening.
  if (!save && (flags_ & file_dialog_flag::kFileMustExist) != 0 && !exists) {
    return path + "\nFile not found.\nPlease verify the correct file name was given.";
  }
  const auto dir = std::filesystem::path(path).parent_path();
  // This check applies to both open and save. A path with no parent directory skips it.
  if ((flags_ & file_dialog_flag::kPathMustExist) != 0 && !dir.empty() &&
      !std::filesystem::is_directory(dir, ec)) {
    return path + "\nPath does not exist.";
  }
  // The overwrite question is asked only when saving over an existing file with flag 2 set. A No
  // refuses the answer and the dialog asks again.
  if (save && exists && (flags_ & file_dialog_flag::kOverwritePrompt) != 0 &&
      !CurrentFileChooser().ConfirmOverwrite(path)) {
    return path + " already exists.";
  }
  return {};
}

void CommonDialog::Show(bool save) {
  Touch();
  // The guard lives until Show returns, across chooser calls that may run the event loop.
  auto keep = KeepFormAlive();
  FileDialogRequest request{save,    dialog_title_, file_name_, init_dir_,
                            filter_, filter_index_, flags_,     {}};
  // The default title goes only into the request; DialogTitle itself stays empty.
  if (request.title.empty()) request.title = save ? "Save As" : "Open";
  while (true) {
    const FileDialogAnswer answer = CurrentFileChooser().Choose(request);
    if (answer.cancelled) {
      // Cancel leaves FileName and FileTitle as they were, whether or not it raises 32755.
      if (cancel_error_) RaiseUiError(error_number::kCancelled, DisplayName());
      return;
    }
    const std::string path = Resolve(answer.path);
    request.refusal = Refuse(save, path);
    // The refusal text rides in the next request, and the loop ends only on an accepted answer or
    // a cancel.
    if (!request.refusal.empty()) continue;  // the dialog stays open
    SetFileName(path);
    // A filter index of 0 means the chooser left it unchanged, so FilterIndex keeps its value.
    if (answer.filter_index > 0) SetFilterIndex(answer.filter_index);
    return;
  }
}

}  // namespace kenvar::ui
