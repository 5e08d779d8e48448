#pragma once
// host::ReportGraphics: the report graphics library ("Rendol.DLL"). Its one
// export draws the tolerance graph of the current feature (found through
// the common-data DataAddress) onto a picture's drawing surface at (x, y).
// The result is a status the callers ignore.

#include "host/object.h"

namespace kenvar::ui {
class PictureBox;
}

namespace kenvar::host {

class ReportGraphics : public Object {
 public:
  virtual int RendolDrawGraphic(ui::PictureBox& picture, int x, int y, long data_address) = 0;
};

}  // namespace kenvar::host
