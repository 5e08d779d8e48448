#pragma once
// Prints a plot picture on one landscape page, 266.7 × 177.8 mm (10.5 × 7
// inches) centred on the printable area (negative margins on a smaller
// page), restoring the printer's orientation and scale mode afterwards.
// Raises the printer's errors.

namespace kenvar::ui {
class PictureBox;
}

namespace kenvar::report {

inline constexpr double kPlotPrintWidthMm = 266.7;
inline constexpr double kPlotPrintHeightMm = 177.8;

void PrintPlotPicture(ui::PictureBox& picture);

}  // namespace kenvar::report
