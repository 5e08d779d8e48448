#pragma once
// The report graphics library ("Rendol.DLL") of the simulated host: draws
// the tolerance graph of the current feature, taken from the host's result
// array, onto a picture control's drawing surface.

#include <memory>

#include "host/report_graphics.h"
#include "sim/host/host_core.h"

namespace kenvar::sim::companions {

class ReportGraphicsLibrary : public host::ReportGraphics {
 public:
  explicit ReportGraphicsLibrary(std::weak_ptr<HostCore> core) : core_(std::move(core)) {}
  // (x, y) in twips from the picture's corner; the graph fills the rest of
  // the picture. 0 when drawn, -1 without a host or a surface.
  int RendolDrawGraphic(ui::PictureBox& picture, int x, int y, long data_address) override;

 private:
  std::weak_ptr<HostCore> core_;
};

}  // namespace kenvar::sim::companions
