#pragma once
// The operator of kenvar-gui --screenshot frmVododAzaz|frmUnknown --page N:
// walks a wizard run forward to page N, filling in what each page needs to
// let Next on (target-file wizard: a generated target file of many points on
// page 3, the summation array as the output on page 4; unknown-contour
// wizard: a scan of many steps on page 2, the summation array on page 3), so
// the motion editor's page shows a long command list. Steps 5 to 7 of the
// unknown-contour wizard are its advanced settings tabs.

#include <string>

namespace kenvar::ui {
class Form;
}

namespace kenvar::app {

// One step towards `page`: true when the wizard shows it (take the picture
// now); false after it acted or while the run is busy (ask again later).
bool WalkWizardTo(ui::Form& form, int page);

// Writes a target file of `points` points around the simulated part's
// cylinder and returns its path ("" when it cannot be written).
std::string WriteScreenshotTargets(int points);

}  // namespace kenvar::app
