/*
 * Builds the wizard page of DCC settings and fills it from the host. Backoff, clearance and
 * overdrive each get a label, a read-only text box and a unit label. Two frames hold the move and
 * touch tolerances as X, Y and Z boxes, and a frame of three options picks the working plane.
 * Every value box is an index of "txtDccData", shared by the constructor, Shown, ToleranceFields
 * and LoadTexts: 0, 1 and 10 for the single values, 4 to 6 and 7 to 9 for the tolerances, with 2
 * and 3 hidden. Clicks open the host's entry dialog, and Shown queries the current values and
 * plane.
 */
#include "wizard/dcc_page.h"

#include <array>

#include "i18n/string_numbers.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/option_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/text_box.h"
#include "wizard/host_commands.h"
#include "wizard/page_controls.h"
#include "wizard/wizard_frame.h"

namespace kenvar::wizard {
namespace {

constexpr int kFieldWidth = 1200;
constexpr int kFieldHeight = 315;
constexpr int kUnitWidth = 600;

// Backoff, clearance and overdrive: label index, field index, parameter,
// query, caption.
struct SingleValue {
  int label;
  int field;
  const char* parameter;
  const char* query;
  long caption;
};
// For overdrive the field index differs from the label index (10 against 2). Code that reaches a
// single value's box uses field, and code for its labels uses label.
constexpr SingleValue kSingleValues[] = {{0, 0, "BACKOFF", "BO", i18n::kStrBackoff},
                                         {1, 1, "CLEARANCE", "CL", i18n::kStrClearance},
                                         {2, 10, "OVERDRIVE", "OD", i18n::kStrOverdrive}};
// Each tolerance takes three consecutive indices starting here: 4 to 6 and 7 to 9.
constexpr int kMoveTolField = 4;
constexpr int kTouchTolField = 7;
constexpr const char* kAxes[] = {"X", "Y", "Z"};
constexpr const char* kPlaneNames[] = {"XY", "YZ", "ZX"};

}  // namespace

DccPage::DccPage(WizardFrame& frame, ui::PictureBox& panel) : frame_(frame) {
  Place<ui::Label>(frame, panel, "lblDccSettings", {120, 120, 7965, 615}).SetWordWrap(true);
  for (int row = 0; row < 3; ++row) {
    const SingleValue& value = kSingleValues[row];
    // Rows are 420 twips apart, at tops 840, 1260 and 1680, all above the tolerance frames at
    // 2160.
    const int top = 840 + row * 420;
    Place<ui::Label>(frame, panel, "lblDccData", value.label, {240, top + 30, 2400, 255});
    AddValueField(panel, value.field, 2760, top);
    Place<ui::Label>(frame, panel, "lblDccUnits", value.label,
                     {2760 + kFieldWidth + 120, top + 30, kUnitWidth, 255});
    auto& field = frame.Get<ui::TextBox>("txtDccData", value.field);
    // value is captured by copy, and the box is looked up again by name and index when it is
    // clicked.
    field.on_click = [this, value] {
      OpenDccDialog(frame_, value.parameter, value.query,
                    frame_.Get<ui::TextBox>("txtDccData", value.field));
    };
  }
  // Indices 2 and 3 get boxes too, placed at the container's corner. They are hidden and disabled,
  // so they are never seen or clicked.
  for (const int unused : {2, 3}) {
    AddValueField(panel, unused, 0, 0);
    auto& field = frame.Get<ui::TextBox>("txtDccData", unused);
    field.SetVisible(false);
    field.SetEnabled(false);
  }
  struct ToleranceFrame {
    const char* name;
    int first_field;
    int top;
    const char* parameter;
    const char* query;
  };
  const ToleranceFrame frames[] = {{"fraMoveTol", kMoveTolField, 2160, "MOVETOLERANCE", "TU"},
                                   {"fraTouchTol", kTouchTolField, 3480, "TOUCHTOLERANCE", "TV"}};
  for (const ToleranceFrame& spec : frames) {
    auto& box = Place<ui::Frame>(frame, panel, spec.name, {120, spec.top, 5400, 1200});
    for (int axis = 0; axis < 3; ++axis) {
      const int index = spec.first_field + axis;
      const int left = 240 + axis * 1700;
      Place<ui::Label>(frame, box, "lblDccAxis", index, {left, 330, 300, 255})
          .SetCaption(kAxes[axis]);
      AddValueField(box, index, left + 300, 300);
      // The axis boxes take no clicks of their own. A click on the surrounding frame opens one
      // dialog for all three.
      frame.Get<ui::TextBox>("txtDccData", index).SetEnabled(false);
      // The tolerance axes' unit labels use the field index, 4 to 9, which the single values' unit
      // labels (0 to 2) never reach.
      Place<ui::Label>(frame, box, "lblDccUnits", index, {left + 300, 690, kFieldWidth, 255});
    }
    box.on_click = [this, spec] { OpenTolerance(spec.parameter, spec.query, spec.first_field); };
  }
  auto& planes = Place<ui::Frame>(frame, panel, "fraWrkPlane", {5640, 2160, 2445, 2520});
  for (int i = 0; i < 3; ++i) {
    auto& option =
        Place<ui::OptionButton>(frame, planes, "optWrkPlane", i, {360, 420 + i * 600, 1500, 315});
    option.SetCaption(kPlaneNames[i]);
    option.on_click = [this, i] { SelectWorkingPlane(frame_, i, true); };
  }
}

ui::TextBox& AddDccValueField(WizardFrame& frame, ui::Control& container, const char* name,
                              int index, const Box& box) {
  auto& field = Place<ui::TextBox>(frame, container, name, index, box);
  field.SetBackColor(ui::colors::kButtonFace);
  // The value changes on the machine only (a click opens its entry): the
  // box takes no keys, and says so by being read-only.
  field.SetLocked(true);
  // Setting the key to 0 swallows it, and the key-press handler does the same, so no keystroke
  // edits the box.
  field.on_key_down = [](int& key, int) { key = 0; };
  field.on_key_press = [](int& key) { key = 0; };
  return field;
}

void DccPage::AddValueField(ui::Control& container, int index, int left, int top) {
  AddDccValueField(frame_, container, "txtDccData", index, {left, top, kFieldWidth, kFieldHeight});
}

ui::Control* DccPage::Shown() {
  for (const SingleValue& value : kSingleValues) {
    QueryDccValue(frame_, value.query, frame_.Get<ui::TextBox>("txtDccData", value.field));
  }
  // The plane is selected after the single values are queried and before the tolerances. Its
  // option, or nullptr when the host reports no plane, is returned as the control to focus.
  ui::Control* focus = SelectHostPlane();
  QueryDccVector(frame_, "TU", ToleranceFields(kMoveTolField));
  QueryDccVector(frame_, "TV", ToleranceFields(kTouchTolField));
  return focus;
}

ui::Control* DccPage::SelectHostPlane() {
  const int selected = HostPlaneIndex(frame_);
  // A negative index means the host reports no plane, so no option changes and no focus is given.
  if (selected < 0) return nullptr;
  auto& option = frame_.Get<ui::OptionButton>("optWrkPlane", selected);
  option.SetValue(true);  // clears the other two; a change sends the plane
  return &option;
}

std::array<ui::TextBox*, 3> DccPage::ToleranceFields(int first) const {
  // These are three consecutive boxes from first, in the X, Y, Z order they were placed in.
  return {&frame_.Get<ui::TextBox>("txtDccData", first),
          &frame_.Get<ui::TextBox>("txtDccData", first + 1),
          &frame_.Get<ui::TextBox>("txtDccData", first + 2)};
}

void DccPage::OpenTolerance(const char* parameter, const char* query, int first_field) {
  OpenDccDialog(frame_, parameter, query, ToleranceFields(first_field));
  // The agent may have ended while the dialog ran: the unloaded window
  // stays closed.
  if (frame_.Agent()) frame_.ShowSelf();
}

void DccPage::LoadTexts() {
  SetText<ui::Label>(frame_, "lblDccSettings", -1, i18n::kStrAdjustParameters);
  // The unit is millimetres unless an MLB is present and reports inches.
  const bool inches = frame_.MLB() && frame_.MLB()->Inches();
  const std::string unit =
      i18n::LoadResText(inches ? i18n::kStrUnitInch : i18n::kStrUnitMillimetre);
  for (const SingleValue& value : kSingleValues) {
    SetText<ui::Label>(frame_, "lblDccData", value.label, value.caption);
    frame_.Get<ui::Label>("lblDccUnits", value.label).SetCaption(unit);
    frame_.Get<ui::TextBox>("txtDccData", value.field)
        .SetToolTipText(i18n::LoadResText(i18n::kStrDccValueTip));
  }
  // The loop covers indices 4 to 9: the unit labels of both tolerance frames. The X, Y and Z
  // captions are set once in the constructor, not here.
  for (int index = kMoveTolField; index < kTouchTolField + 3; ++index) {
    frame_.Get<ui::Label>("lblDccUnits", index).SetCaption(unit);
  }
  auto& move = frame_.Get<ui::Frame>("fraMoveTol");
  move.SetCaption(i18n::LoadResText(i18n::kStrMoveTolerance));
  move.SetToolTipText(i18n::LoadResText(i18n::kStrMoveToleranceTip));
  auto& touch = frame_.Get<ui::Frame>("fraTouchTol");
  touch.SetCaption(i18n::LoadResText(i18n::kStrTouchTolerance));
  touch.SetToolTipText(i18n::LoadResText(i18n::kStrTouchToleranceTip));
  SetText<ui::Frame>(frame_, "fraWrkPlane", -1, i18n::kStrWorkingPlane);
}

}  // namespace kenvar::wizard
