/*
 * Prints one picture box's image on a landscape page in millimetre units, centred on the printable
 * area. A guard object records the printer's orientation and scale mode and puts them back when
 * the function returns or throws.
 */
#include "report/scan_plot_print.h"

#include "ui/controls/picture_box.h"
#include "ui/picture.h"
#include "ui/printing.h"

namespace kenvar::report {
namespace {

// Puts the printer's settings back however the job ends.
class SavedPrinterSettings {
 public:
  explicit SavedPrinterSettings(ui::Printer& printer)
      : printer_(printer),
        orientation_(printer.Orientation()),
        scale_mode_(printer.GetScaleMode()) {}
  // Runs at the end of PrintPlotPicture, after EndDoc or KillDoc, so the settings are restored
  // once the job is finished.
  ~SavedPrinterSettings() {
    try {
      printer_.SetOrientation(orientation_);
      printer_.SetScaleMode(scale_mode_);
    } catch (...) {
      // Restoring is best effort; the print's own error is what the
      // operator needs to see.
    }
  }
  SavedPrinterSettings(const SavedPrinterSettings&) = delete;
  SavedPrinterSettings& operator=(const SavedPrinterSettings&) = delete;

 private:
  ui::Printer& printer_;
  int orientation_;
  ui::ScaleMode scale_mode_;
};

}  // namespace

void PrintPlotPicture(ui::PictureBox& picture) {
  ui::Printer& printer = ui::CurrentPrinter();
  // Closes any document already open, so this page is a job of its own and the saved settings are
  // read outside any job.
  printer.EndDoc();
  const SavedPrinterSettings saved(printer);
  printer.SetOrientation(ui::printer_orientation::kLandscape);
  printer.SetScaleMode(ui::ScaleMode::kMillimeters);
  // Falls back to the box's drawn Image when no picture file has been loaded.
  const auto image = picture.GetPicture() ? picture.GetPicture() : picture.Image();
  try {
    // For example, a printable width of 279.4 mm leaves (279.4 - 266.7) / 2 = 6.35 mm on each
    // side.
    printer.PaintPicture(*image, (printer.ScaleWidth() - kPlotPrintWidthMm) / 2,
                         (printer.ScaleHeight() - kPlotPrintHeightMm) / 2, kPlotPrintWidthMm,
                         kPlotPrintHeightMm);
    printer.EndDoc();
  } catch (...) {
    // A failed page is discarded rather than sent, and the error then reaches the caller.
    printer.KillDoc();
    throw;
  }
}

}  // namespace kenvar::report
