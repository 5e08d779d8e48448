#include "report_walk.h"

#include "ui/controls/tab_strip.h"
#include "ui/controls/text_box.h"
#include "ui/form.h"

namespace kenvar::app {
namespace {

// About the simulated machine's scatter: deviations land in every quarter of
// the tolerance and beyond it.
constexpr const char* kTolerance = "0.0004";

}  // namespace

bool ShowReportTab(ui::Form& form, int tab) {
  auto& strip = form.Get<ui::TabStrip>("tabReport");
  if (tab < 1 || tab > strip.TabCount()) return false;
  strip.OperatorClickTab(strip.TabAt(tab).key);
  return true;
}

bool TargetReportWalk::Step(ui::Form& report) {
  switch (acts_++) {
    case 0:
      report.Get<ui::TextBox>("txtTolData", 0).OperatorClick();
      report.OperatorType(kTolerance);
      return false;
    case 1:
      report.Get<ui::TextBox>("txtTolData", 1).OperatorClick();
      return false;
    case 2:
      if (tab_ != 0) ShowReportTab(report, tab_);
      return false;
    default:
      return true;
  }
}

}  // namespace kenvar::app
