#pragma once
// ScreenRes: the one set of button and font sizes the report, insert-command
// and select-tip dialogs share. Each dialog makes its own on load, sets
// TouchScreen from its caller's large-font setting and applies the sizes to
// its controls before it places them.

namespace kenvar::ui {

class Control;
class Form;

class ScreenRes {
 public:
  // The screen width in twips and twips per pixel. The sizes do not depend
  // on them: every dialog gets the same buttons on every screen, so this only
  // resets the large-mode factors to 1.
  void Initialize(int screen_width, int screen_twips);

  bool TouchScreen() const { return touch_screen_; }
  void SetTouchScreen(bool on) { touch_screen_ = on; }
  float XAspect() const { return x_aspect_; }
  float YAspect() const { return y_aspect_; }

  // Twips and points for the current mode.
  int CmdButtonWidth() const;
  int CmdButtonHeight() const;
  double CmdButtonFontSize() const;
  double LabelFontSize() const;

  // The label font size for c.
  void SetLabel(ui::Control& c) const;
  // The command font size and button size for c.
  void SetCommand(ui::Control& c) const;
  // Every label, frame, text box, list box, combo box, check box and option
  // button of f gets the label font size.
  void SetAllLabels(ui::Form& f) const;
  // Every command button of f gets the size and font of SetCommand.
  void SetAllCommands(ui::Form& f) const;

 private:
  bool touch_screen_ = false;
  float x_aspect_ = 1;
  float y_aspect_ = 1;
};

}  // namespace kenvar::ui
