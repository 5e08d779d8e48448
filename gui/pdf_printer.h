#pragma once
// The printer of the desktop: each print job becomes a PDF file (QPdfWriter)
// on a US Letter page with quarter-inch margins, in the orientation the
// caller set, with the pictures at the millimetre rectangles it asked for.
// Jobs are numbered: kenvar-print-1.pdf, kenvar-print-2.pdf, ... in the
// folder given.

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "ui/printing.h"

class QPainter;
class QPdfWriter;

namespace kenvar::gui {

class PdfPrinter : public ui::Printer {
 public:
  explicit PdfPrinter(std::string folder);
  ~PdfPrinter() override;

  // The files of the finished jobs, in order.
  const std::vector<std::string>& PrintedFiles() const { return printed_; }

 protected:
  double PaperWidthMm() const override;
  double PaperHeightMm() const override;
  void StartJob() override;
  void DrawPicture(const ui::Picture& picture, const ui::PageRect& rect) override;
  void StartPage(int orientation) override;
  void FinishJob() override;
  void AbortJob() override;

 private:
  void EndPainting();

  std::string folder_;
  std::string current_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  std::vector<std::string> printed_;
  int jobs_ = 0;
};

}  // namespace kenvar::gui
