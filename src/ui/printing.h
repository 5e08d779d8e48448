#pragma once
// The printer as a pluggable service. Orientation and scale mode are
// properties that persist between jobs (a caller saves and restores them);
// drawing opens a job when none is open; EndDoc prints it and is harmless
// when no job is open. Headless, RecordingPrinter keeps the printed pages for
// tests and transcripts. Failures raise the legacy printer errors (482, 484).

#include <memory>
#include <vector>

#include "ui/screen.h"

namespace kenvar::ui {

class Picture;

namespace printer_orientation {
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;
}  // namespace printer_orientation

// A rectangle on the page in millimetres from the printable area's corner.
struct PageRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

class Printer {
 public:
  virtual ~Printer() = default;

  int Orientation() const { return orientation_; }
  void SetOrientation(int orientation);
  ScaleMode GetScaleMode() const { return scale_mode_; }
  void SetScaleMode(ScaleMode mode);
  // The printable area of the current orientation.
  double PrintableWidthMm() const;
  double PrintableHeightMm() const;
  // The printable area in the current scale mode.
  double ScaleWidth() const;
  double ScaleHeight() const;

  // Draws `picture` into the rectangle given in the current scale mode.
  void PaintPicture(const Picture& picture, double x, double y, double width, double height);
  void NewPage();
  void EndDoc();
  void KillDoc();
  bool JobOpen() const { return job_open_; }

 protected:
  // The printer's paper: printable size in millimetres, portrait.
  virtual double PaperWidthMm() const = 0;
  virtual double PaperHeightMm() const = 0;
  virtual void StartJob() = 0;
  virtual void DrawPicture(const Picture& picture, const PageRect& rect) = 0;
  virtual void StartPage(int orientation) = 0;
  virtual void FinishJob() = 0;
  virtual void AbortJob() = 0;

 private:
  double ToMm(double value, bool vertical) const;
  void EnsurePage();

  int orientation_ = printer_orientation::kPortrait;
  ScaleMode scale_mode_ = ScaleMode::kTwips;
  bool job_open_ = false;
  bool page_open_ = false;
};

// Records what is printed; the printable area is a US Letter page less
// quarter-inch margins (203.2 x 266.7 mm portrait).
class RecordingPrinter : public Printer {
 public:
  struct Drawing {
    PageRect rect;
    int picture_width_px = 0;
    int picture_height_px = 0;
  };
  struct Page {
    int orientation = printer_orientation::kPortrait;
    std::vector<Drawing> drawings;
  };
  using Job = std::vector<Page>;

  const std::vector<Job>& PrintedJobs() const { return printed_; }
  int AbortedJobs() const { return aborted_; }
  // Without a printer every call fails with error 484, as on a machine with
  // no printer installed.
  void SetAvailable(bool available) { available_ = available; }

 protected:
  double PaperWidthMm() const override;
  double PaperHeightMm() const override;
  void StartJob() override;
  void DrawPicture(const Picture& picture, const PageRect& rect) override;
  void StartPage(int orientation) override;
  void FinishJob() override;
  void AbortJob() override;

 private:
  void RequireAvailable() const;

  std::vector<Job> printed_;
  Job current_;
  int aborted_ = 0;
  bool available_ = true;
};

// The process's printer (a RecordingPrinter unless one was installed).
Printer& CurrentPrinter();
// nullptr puts a fresh RecordingPrinter back.
void InstallPrinter(std::shared_ptr<Printer> printer);

}  // namespace kenvar::ui
