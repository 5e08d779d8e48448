#pragma once
// Desktop: everything the forms toolkit needs to run as a desktop program,
// installed for the life of one object (a QApplication must exist): the Qt
// event loop, real text metrics and the screen's size, the desktop's fonts,
// file dialogs, the help viewer, printing to PDF files, the mouse pointer,
// and the presenter that shows every form. Destroying it puts the headless
// services back.

#include <memory>
#include <string>

#include "ui/colors.h"

namespace kenvar::gui {

class PdfPrinter;
class Presenter;
class QtEventLoop;

struct DesktopOptions {
  // Where print jobs are written as PDF files; empty: the current folder.
  std::string print_folder;
  // The sample files, where a target file dialog starts the first time;
  // empty: there are none.
  std::string samples_folder;
};

class Desktop {
 public:
  explicit Desktop(DesktopOptions options = {});
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  QtEventLoop& Loop() const { return *loop_; }
  Presenter& GetPresenter() const { return *presenter_; }
  PdfPrinter& Printer() const { return *printer_; }

 private:
  ui::SystemColorScheme headless_colors_;
  std::shared_ptr<QtEventLoop> loop_;
  std::shared_ptr<PdfPrinter> printer_;
  std::unique_ptr<Presenter> presenter_;
};

}  // namespace kenvar::gui
