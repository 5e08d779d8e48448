#pragma once
// The key regions of a window shown on the X display (the page title, the
// button row, a list's first rows), compared with small stored pictures in
// tests/data/desktop_walk/STEP_REGION.png. Font antialiasing may move a few
// pixels a little: a region matches when at most 1% of its pixels differ
// by more than a sixth of the colour range in any channel. A region of
// another size never matches. With KENVAR_UPDATE_GOLDENS set the regions
// are stored instead (look at them before committing).

#include <QRect>
#include <string>
#include <vector>

class QWidget;

namespace kenvar::testing {

struct KeyRegion {
  std::string name;
  QRect rect;  // in the window's pixels
};

// The regions worth comparing on a walk's key step: the page title area and
// the button row of a wizard, the command list's first rows at its end.
std::vector<KeyRegion> KeyRegionsOf(QWidget& window, const std::string& step);

// "" when every region of `window` matches its stored picture, else one
// line per region that does not, naming where its picture was written.
std::string CompareKeyRegions(QWidget& window, const std::string& step,
                              const std::vector<KeyRegion>& regions);

}  // namespace kenvar::testing
