#pragma once
// The target-file wizard's DCC page: backoff, clearance, overdrive and the
// move and touch tolerances as the machine holds them (queried again every
// time the page shows), each opening the machine's parameter dialog when
// clicked, and the working plane, sent to the host whenever it changes.

#include <array>

namespace kenvar::ui {
class Control;
class PictureBox;
class TextBox;
}  // namespace kenvar::ui

namespace kenvar::wizard {

class WizardFrame;
struct Box;

// A machine value field of a DCC page: button-face background, no keys
// (the value changes only through the machine's parameter dialog).
ui::TextBox& AddDccValueField(WizardFrame& frame, ui::Control& container, const char* name,
                              int index, const Box& box);

class DccPage {
 public:
  DccPage(WizardFrame& frame, ui::PictureBox& panel);

  // Queries the values and selects the host's plane; returns the focus.
  ui::Control* Shown();
  void LoadTexts();

 private:
  void AddValueField(ui::Control& container, int index, int left, int top);
  ui::Control* SelectHostPlane();
  std::array<ui::TextBox*, 3> ToleranceFields(int first) const;
  void OpenTolerance(const char* parameter, const char* query, int first_field);

  WizardFrame& frame_;
};

}  // namespace kenvar::wizard
