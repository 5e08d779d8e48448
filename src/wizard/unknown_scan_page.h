#pragma once
// The unknown-contour wizard's scan parameters page (step 2): the start
// point with its surface normal and the end point, each with a Teach and a
// Reset button, the increment, the number of targets (soft probe), the
// dependent/independent axis pair, the altitude and the scan direction.
// Every change of a field, by the program or the operator, passes its value
// on to the feature library (SetValueByTag); editing a point makes the scan
// direction the unit vector from the start to the end point.

#include <string>

#include "wizard/page_controls.h"
#include "wizard/unknown_scan_definition.h"

namespace kenvar::ui {
class Control;
class PictureBox;
class TextBox;
}  // namespace kenvar::ui

namespace kenvar::wizard {

class WizardFrame;

class UnknownScanPage {
 public:
  UnknownScanPage(WizardFrame& frame, ui::PictureBox& panel);

  // The fields' defaults, from the agent's resolution and altitude and the
  // host's working plane; each reaches the library.
  void LoadDefaults();
  // Heading and direction options for the probe kind; returns the focus.
  ui::Control* Shown();
  void LoadTexts();
  // Next: an increment, and with the soft probe a number of targets.
  bool NextEnabled() const;
  // The axis list for the probe kind ("S" alone with the soft probe), after
  // the advanced settings were left.
  void RebuildAxisList();

  // The direction options for the touch / the soft probe.
  void SetTouchDirections();
  void SetAnalogDirections();
  // The selected axis option's tracking direction to the settings and the
  // library.
  void UpdateTrackDirection();

  const ScanDefinition& Definition() const { return scan_; }
  ui::TextBox& Field(int index) const;

 private:
  void Build(ui::PictureBox& panel);
  void BuildPointFrames(ui::PictureBox& panel);
  void BuildParameters(ui::PictureBox& panel);
  void BuildDirections(ui::Control& container);
  ui::TextBox& AddField(ui::Control& container, int index, Box box);
  void AddLabelledField(ui::Control& container, int index, const char* label_name, int label_index,
                        const char* caption, int left, int top);
  void FieldChanged(int index);
  void FieldLeft(int index);
  void FollowPoints();
  void ShowVector(int first_field, const Vec3& values);
  void StartPointButton(const std::string& key);
  void EndPointButton(const std::string& key);
  void AxisPairChosen();
  void SelectAxisPair(const std::string& pair);
  void DirectionChosen(int option);
  void SetDirectionsForProbe();
  void EnableTargets(bool enabled);
  void EnableOtherDirection(bool enabled);
  int SelectedDirection() const;

  WizardFrame& frame_;
  ScanDefinition scan_;
};

}  // namespace kenvar::wizard
