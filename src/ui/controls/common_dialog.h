#pragma once
// CommonDialog: the file open and save dialogs. ShowOpen/ShowSave ask the
// installed FileChooser (headless: the operator script) and keep the answer
// in FileName and FileTitle. Cancel raises error 32755 when CancelError is
// set; otherwise it returns and leaves FileName and FileTitle as they were.
// With flag 4096 an answer naming no existing file is refused and the dialog
// asks again; with flag 2 saving over an existing file asks first.

#include <string>

#include "ui/control.h"

namespace kenvar::ui {

namespace file_dialog_flag {
constexpr long kReadOnly = 1;
constexpr long kOverwritePrompt = 2;
constexpr long kHideReadOnly = 4;
constexpr long kNoChangeDir = 8;
constexpr long kPathMustExist = 2048;
constexpr long kFileMustExist = 4096;
}  // namespace file_dialog_flag

class CommonDialog : public Control {
 public:
  CommonDialog(Form& form, std::string name, int index);

  const std::string& FileName() const;
  void SetFileName(std::string name);
  const std::string& FileTitle() const;
  const std::string& Filter() const;
  void SetFilter(std::string filter);
  int FilterIndex() const;
  void SetFilterIndex(int index);
  long Flags() const;
  void SetFlags(long flags);
  const std::string& InitDir() const;
  void SetInitDir(std::string dir);
  const std::string& DialogTitle() const;
  void SetDialogTitle(std::string title);
  const std::string& DefaultExt() const;
  void SetDefaultExt(std::string ext);
  bool CancelError() const;
  void SetCancelError(bool on);

  void ShowOpen();
  void ShowSave();

  std::shared_ptr<Control> CloneElement(int index) const override {
    return CloneAs<CommonDialog>(index);
  }

 private:
  void Show(bool save);
  // The answer's path made absolute against InitDir, with DefaultExt added
  // to a name without extension.
  std::string Resolve(const std::string& path) const;
  // Why the answer can't be taken, or "" (asks before overwriting).
  std::string Refuse(bool save, const std::string& path) const;

  std::string file_name_;
  std::string file_title_;
  std::string filter_;
  int filter_index_ = 1;
  long flags_ = 0;
  std::string init_dir_;
  std::string dialog_title_;
  std::string default_ext_;
  bool cancel_error_ = false;
};

}  // namespace kenvar::ui
