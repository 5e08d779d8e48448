/*
 * Maps a plane name to a plot view number and names views from consecutive string resources. Also
 * builds the units flag and the picture path the plot servers use, and shows the not-drawn message
 * at most once until PlotFailureNotice::Drawn clears its flag.
 */
#include "report/plot_views.h"

#include "i18n/message_box.h"
#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "platform/host_directories.h"

namespace kenvar::report {

int ViewOfPlane(std::string_view plane, int otherwise) {
  if (plane == "XY") return 1;
  if (plane == "ZX") return 2;
  if (plane == "YZ") return 5;
  return otherwise;
}

std::string ViewName(int view) {
  // View 1 reads kStrView1 and view 8 reads kStrView1 + 7, so the eight view names must be
  // consecutive resources.
  return i18n::LoadResText(i18n::kStrView1 + view - 1);
}

std::string UnitsSuffix(bool inch) {
  return inch ? " /I" : " /M";
}

std::string PlotPicturePath() {
  return platform::HostTempDirectory() + "/tmpEmfFile.emf";
}

void PlotFailureNotice::Failed() {
  // Later failures return silently until Drawn resets shown_.
  if (shown_) return;
  shown_ = true;
  i18n::ShowMessage(i18n::ResMessage(i18n::kStrPlotNotDrawn), i18n::message_options::kExclamation,
                    i18n::LoadResText(i18n::kStrReportMessageTitle));
}

}  // namespace kenvar::report
