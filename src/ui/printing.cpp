/*
 * Printer tracks orientation, scale mode and whether a job and a page are open. It converts caller
 * coordinates to millimetres through the screen model and drives the subclass hooks in the order
 * StartJob, StartPage, DrawPicture, then FinishJob or AbortJob. RecordingPrinter keeps finished
 * jobs, and CurrentPrinter and InstallPrinter hold the process-wide printer.
 */
#include "ui/printing.h"

#include <utility>

#include "platform/length_units.h"
#include "ui/control_error.h"
#include "ui/picture.h"

namespace kenvar::ui {
namespace {

constexpr double kLetterWidthMm = 215.9;
constexpr double kLetterHeightMm = 279.4;
constexpr double kMarginMm = 6.35;
constexpr double kTwipsPerMm = platform::kTwipsPerInch / platform::kMillimetresPerInch;

// Created on first use; a reference from CurrentPrinter names whichever printer was installed at
// that moment.
std::shared_ptr<Printer>& Installed() {
  static std::shared_ptr<Printer> printer = std::make_shared<RecordingPrinter>();
  return printer;
}

}  // namespace

void Printer::SetOrientation(int orientation) {
  if (orientation != printer_orientation::kPortrait &&
      orientation != printer_orientation::kLandscape) {
    RaiseUiError(error_number::kInvalidPropertyValue, "Printer");
  }
  orientation_ = orientation;
}

void Printer::SetScaleMode(ScaleMode mode) {
  scale_mode_ = mode;
}

// Landscape swaps the portrait paper dimensions: on RecordingPrinter the width becomes 266.7 mm.
double Printer::PrintableWidthMm() const {
  return orientation_ == printer_orientation::kPortrait ? PaperWidthMm() : PaperHeightMm();
}

double Printer::PrintableHeightMm() const {
  return orientation_ == printer_orientation::kPortrait ? PaperHeightMm() : PaperWidthMm();
}

// Scale modes on paper are physical: pixels count at the screen's size.
double Printer::ToMm(double value, bool vertical) const {
  return Screen().ToTwips(value, scale_mode_, vertical) / kTwipsPerMm;
}

double Printer::ScaleWidth() const {
  // For RecordingPrinter in portrait with kInches, 203.2 mm is 8 inches, so ScaleWidth returns 8.
  return Screen().FromTwips(PrintableWidthMm() * kTwipsPerMm, scale_mode_, false);
}

double Printer::ScaleHeight() const {
  return Screen().FromTwips(PrintableHeightMm() * kTwipsPerMm, scale_mode_, true);
}

// A page opens only when none is open; NewPage merely marks it closed, so the next drawing starts
// another.
void Printer::EnsurePage() {
  if (!job_open_) {
    StartJob();
    job_open_ = true;
  }
  if (!page_open_) {
    StartPage(orientation_);
    page_open_ = true;
  }
}

void Printer::PaintPicture(const Picture& picture, double x, double y, double width,
                           double height) {
  if (width < 0 || height < 0) RaiseUiError(error_number::kInvalidCall, "Printer.PaintPicture");
  EnsurePage();
  DrawPicture(picture,
              PageRect{ToMm(x, false), ToMm(y, true), ToMm(width, false), ToMm(height, true)});
}

// Called with nothing open, it opens a job and an empty page first, so the job records that blank
// page.
void Printer::NewPage() {
  EnsurePage();
  page_open_ = false;
}

// Clears the flags before FinishJob, so if the hook raises (no printer) the job is still counted
// as closed.
void Printer::EndDoc() {
  if (!job_open_) return;
  job_open_ = false;
  page_open_ = false;
  FinishJob();
}

void Printer::KillDoc() {
  if (!job_open_) return;
  job_open_ = false;
  page_open_ = false;
  AbortJob();
}

double RecordingPrinter::PaperWidthMm() const {
  return kLetterWidthMm - 2 * kMarginMm;
}
double RecordingPrinter::PaperHeightMm() const {
  return kLetterHeightMm - 2 * kMarginMm;
}

void RecordingPrinter::RequireAvailable() const {
  if (!available_) RaiseUiError(error_number::kPrinterInfo, "Printer");
}

void RecordingPrinter::StartJob() {
  RequireAvailable();
  current_.clear();
}

void RecordingPrinter::StartPage(int orientation) {
  RequireAvailable();
  current_.push_back(Page{orientation, {}});
}

void RecordingPrinter::DrawPicture(const Picture& picture, const PageRect& rect) {
  RequireAvailable();
  current_.back().drawings.push_back(Drawing{rect, picture.WidthPixels(), picture.HeightPixels()});
}

void RecordingPrinter::FinishJob() {
  RequireAvailable();
  // std::exchange moves the pages into printed_ and leaves current_ empty for the next job.
  printed_.push_back(std::exchange(current_, {}));
}

// Does not check availability, so KillDoc succeeds without a printer.
void RecordingPrinter::AbortJob() {
  current_.clear();
  ++aborted_;
}

Printer& CurrentPrinter() {
  return *Installed();
}

void InstallPrinter(std::shared_ptr<Printer> printer) {
  Installed() = printer ? std::move(printer) : std::make_shared<RecordingPrinter>();
}

}  // namespace kenvar::ui
