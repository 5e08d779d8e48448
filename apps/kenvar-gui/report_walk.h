#pragma once
// The operator of kenvar-gui's pictures of the report dialogs: the target
// scan report gets a tight tolerance typed (its list then shows marks of
// every size and values out of tolerance), and either report shows the tab
// asked for. One act per call, from a timer, so the dialog redraws between
// acts.

namespace kenvar::ui {
class Form;
}

namespace kenvar::app {

// Clicks the tab at place `tab` (1 first) of the form's "tabReport" strip;
// false when the strip has no such tab.
bool ShowReportTab(ui::Form& form, int tab);

class TargetReportWalk {
 public:
  // `tab`: the tab to show at the end (0: the one the report shows).
  explicit TargetReportWalk(int tab) : tab_(tab) {}

  // One act on the filled report: the plus tolerance typed, the minus box
  // entered (leaving the plus box copies it there and computes again), the
  // tab. True once every act is done.
  bool Step(ui::Form& report);

 private:
  int tab_;
  int acts_ = 0;
};

}  // namespace kenvar::app
