#pragma once
// The scan direction options of the unknown-contour wizard's scan
// parameters page (optScanDirection(0..6): "+x" .. "-z" and "Other"). With
// the touch probe the axis pair decides which are offered and the library
// gets the chosen direction's vector ("Other": the typed direction); with
// the soft probe all six axes are offered and the library gets the
// tracking direction ("+X" .. "-Z") instead. The number of targets is only
// for the soft probe.

#include "wizard/unknown_scan_definition.h"

namespace kenvar::ui {
class Control;
}

namespace kenvar::wizard {

class WizardFrame;

class ScanDirections {
 public:
  // Places the options in `container`; "-z" selected, the rest disabled,
  // as is the number of targets. `other` is the typed "Other" direction.
  ScanDirections(WizardFrame& frame, ui::Control& container, const Vec3& other);

  // The options for the touch probe and the axis pair in the shared scan
  // settings, selecting the pair's default when none of those is selected.
  void SetTouchDirections();
  // The six axis options, and the tracking direction.
  void SetAnalogDirections();
  // The selected axis option's tracking direction to the settings and the
  // library (kept when no axis option is selected).
  void UpdateTrackDirection();

 private:
  void Chosen(int option);
  int Selected() const;
  void EnableTargets(bool enabled);
  void EnableOther(bool enabled);

  WizardFrame& frame_;
  const Vec3& other_;
};

}  // namespace kenvar::wizard
