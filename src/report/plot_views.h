#pragma once
// What both scan plot dialogs share: the view numbers 1..8 of the plot
// servers, the picture file the servers leave behind, the units flag of a
// file argument, and the notice of a plot that could not be drawn.

#include <string>
#include <string_view>

namespace kenvar::report {

inline constexpr int kViewCount = 8;
inline constexpr int kIsometricView = 7;

// 1 for the plane "XY", 2 for "ZX", 5 for "YZ", `otherwise` for any other.
int ViewOfPlane(std::string_view plane, int otherwise);
// The view's name (the view list's entry).
std::string ViewName(int view);
// " /I" for a file in inches, " /M" for millimetres.
std::string UnitsSuffix(bool inch);
// "tmpEmfFile.emf" in the host's temporary folder.
std::string PlotPicturePath();

// A plot that cannot be drawn is reported once; the dialog shows its
// message again only after a plot has been drawn in between, so a dialog
// that redraws whenever it becomes active does not repeat the message each
// time the message box closes.
class PlotFailureNotice {
 public:
  void Drawn() { shown_ = false; }
  void Failed();

 private:
  bool shown_ = false;
};

}  // namespace kenvar::report
