/*
 * Implements ui::Printer by writing each job to a numbered PDF file in the given folder. StartJob
 * opens a 300 dpi writer; the first StartPage begins a painter on it and later ones start new
 * pages; DrawPicture maps millimetre rectangles to device pixels. FinishJob records the file, and
 * AbortJob deletes it; both end the painter before releasing the writer.
 */
#include "gui/pdf_printer.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "gui/qt_convert.h"
#include "platform/error.h"
#include "platform/length_units.h"
#include "ui/picture.h"

namespace kenvar::gui {
namespace {

constexpr double kMarginMm = 6.35;  // a quarter inch
constexpr double kLetterWidthMm = 215.9;
constexpr double kLetterHeightMm = 279.4;
constexpr long kPrinterError = 482;

QPageLayout LayoutFor(int orientation) {
  return QPageLayout(QPageSize(QPageSize::Letter),
                     orientation == ui::printer_orientation::kLandscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait,
                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                     QPageLayout::Millimeter);
}

}  // namespace

PdfPrinter::PdfPrinter(std::string folder) : folder_(std::move(folder)) {}

PdfPrinter::~PdfPrinter() {
  EndPainting();
}

double PdfPrinter::PaperWidthMm() const {
  // Printable area of a portrait Letter page: 215.9 - 2 × 6.35 = 203.2 mm wide and 279.4 - 12.7 =
  // 266.7 mm high, whatever the orientation.
  return kLetterWidthMm - 2 * kMarginMm;
}

double PdfPrinter::PaperHeightMm() const {
  return kLetterHeightMm - 2 * kMarginMm;
}

void PdfPrinter::StartJob() {
  // The counter is incremented first, so the first job writes kenvar-print-1.pdf.
  current_ = folder_ + "/kenvar-print-" + std::to_string(++jobs_) + ".pdf";
  writer_ = std::make_unique<QPdfWriter>(ToQString(current_));
  writer_->setResolution(300);
  writer_->setCreator(QStringLiteral("Kenvar"));
}

void PdfPrinter::StartPage(int orientation) {
  // The layout is set before newPage so the coming page takes this orientation.
  writer_->setPageLayout(LayoutFor(orientation));
  if (painter_) {
    writer_->newPage();
    return;
  }
  painter_ = std::make_unique<QPainter>();
  // When begin fails, the painter is dropped so that EndPainting finds nothing to end, and the job
  // raises a printer error.
  if (!painter_->begin(writer_.get())) {
    painter_.reset();
    throw Error(kPrinterError, "Printer", "cannot write " + current_);
  }
}

void PdfPrinter::DrawPicture(const ui::Picture& picture, const ui::PageRect& rect) {
  // The painter's origin is the printable area's corner, in device pixels.
  const double per_mm = writer_->resolution() / platform::kMillimetresPerInch;
  const QRectF target(rect.x * per_mm, rect.y * per_mm, rect.width * per_mm, rect.height * per_mm);
  painter_->drawImage(target, ToQImage(picture));
}

void PdfPrinter::FinishJob() {
  EndPainting();
  writer_.reset();
  // Only finished jobs are recorded; aborted ones are not.
  printed_.push_back(current_);
}

void PdfPrinter::AbortJob() {
  EndPainting();
  writer_.reset();
  QFile::remove(ToQString(current_));
}

void PdfPrinter::EndPainting() {
  // The isActive check keeps an already ended painter from being ended again; the destructor
  // relies on this.
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
}

}  // namespace kenvar::gui
