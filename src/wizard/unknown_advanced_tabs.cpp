/*
 * Builds and fills the unknown-contour wizard's DCC and Scan tabs. The DCC tab lays out seven
 * machine values from kDccValues and two three-axis tolerance frames from kTolerances. LoadTexts
 * queries all of them from the host, and clicking a field opens the machine's parameter dialog for
 * it. The Scan tab writes the soft-probe and third-axis switches into the shared scan settings
 * and, when one exists, the feature library; it selects the working plane through
 * SelectWorkingPlane. Both tabs find their controls again by name and index through the frame, so
 * names used in building must match those in LoadTexts and Shown.
 */
#include "wizard/unknown_advanced_tabs.h"

#include <array>

#include "host/scan_settings.h"
#include "i18n/string_numbers.h"
#include "ui/controls/check_box.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/option_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/text_box.h"
#include "wizard/dcc_page.h"
#include "wizard/host_commands.h"
#include "wizard/page_controls.h"
#include "wizard/wizard_frame.h"

namespace kenvar::wizard {
namespace {

// Shared by the seven value fields and the six tolerance fields.
constexpr int kFieldWidth = 1200;
constexpr int kFieldHeight = 315;
// Captions of the tolerance axis labels, by axis index 0 to 2.
constexpr const char* kAxes[] = {"X", "Y", "Z"};
// Captions of the three plane options; option i passes i to SelectWorkingPlane.
constexpr const char* kPlaneNames[] = {"XY", "YZ", "ZX"};

enum class Unit { kLength, kSpeed, kTableSpeed };

// txtDCC(0..6) in the order the tab queries them; `unit` is the index of
// its unit label lblUnits, `kind` what that label reads.
struct DccValue {
  const char* parameter;
  // Both parameter and query go to OpenDccDialog; query alone goes to QueryDccValue when the tab
  // loads.
  const char* query;
  long caption;
  // This is the lblUnits index, not the row: rows 0 and 1 are swapped, so probe speed uses
  // lblUnits(2), table speed uses lblUnits(1), and rows 2 to 6 use 3 to 7.
  int unit;
  Unit kind;
};
// Row order is the txtDCC and lblDCC index order.
constexpr std::array<DccValue, 7> kDccValues = {{
    {"PROBESPEED", "SD", i18n::kStrProbeSpeed, 2, Unit::kSpeed},
    {"TABLESPEED", "SW", i18n::kStrTableSpeed, 1, Unit::kTableSpeed},
    {"OVERDRIVE", "OD", i18n::kStrOverdrive, 3, Unit::kLength},
    {"TOUCHSPEED", "TD", i18n::kStrTouchSpeed, 4, Unit::kSpeed},
    {"BACKOFF", "BO", i18n::kStrBackoff, 5, Unit::kLength},
    {"CLEARANCE", "CL", i18n::kStrClearance, 6, Unit::kLength},
    {"ALTITUDE", "AL", i18n::kStrAltitude, 7, Unit::kLength},
}};

long UnitText(Unit kind, bool inches) {
  // Table speed is angular, so it reads degrees per second in either unit; other speeds and all
  // lengths follow the inch or millimetre choice.
  switch (kind) {
    case Unit::kSpeed:
      return inches ? i18n::kStrUnitInchPerSecond : i18n::kStrUnitMillimetrePerSecond;
    case Unit::kTableSpeed:
      return i18n::kStrUnitDegreePerSecond;
    default:
      return inches ? i18n::kStrUnitInch : i18n::kStrUnitMillimetre;
  }
}
// Rows of kDccValues (1 is TABLESPEED, 6 is ALTITUDE); these must follow the table's order.
constexpr int kTableSpeed = 1;
constexpr int kAltitude = 6;

// One frame of X, Y and Z fields; every string except parameter and query is a control name.
struct Tolerance {
  const char* frame;
  const char* fields;
  const char* units;
  const char* axes;
  const char* parameter;
  const char* query;
  long caption;
};
constexpr std::array<Tolerance, 2> kTolerances = {{
    {"fraMoveTolerance", "txtMoveTol", "lblMoveUnits", "lblMoveAxis", "MOVETOLERANCE", "TU",
     i18n::kStrMoveTolerance},
    {"fraTouchTolerance", "txtTouchTol", "lblTouchUnits", "lblTouchAxis", "TOUCHTOLERANCE", "TV",
     i18n::kStrTouchTolerance},
}};

// Returns the fields in X, Y, Z order, as the vector query and dialog take them.
std::array<ui::TextBox*, 3> ToleranceFields(WizardFrame& frame, const Tolerance& tolerance) {
  return {&frame.Get<ui::TextBox>(tolerance.fields, 0),
          &frame.Get<ui::TextBox>(tolerance.fields, 1),
          &frame.Get<ui::TextBox>(tolerance.fields, 2)};
}

}  // namespace

UnknownDccTab::UnknownDccTab(WizardFrame& frame, ui::PictureBox& panel, ui::TextBox& scan_altitude)
    : frame_(frame), scan_altitude_(scan_altitude) {
  BuildValues(panel);
  BuildTolerances(panel);
}

void UnknownDccTab::BuildValues(ui::PictureBox& panel) {
  for (int i = 0; i < static_cast<int>(kDccValues.size()); ++i) {
    // Rows are 480 twips apart, so row 6 starts at 240 + 6 × 480 = 3120.
    const int top = 240 + i * 480;
    Place<ui::Label>(frame_, panel, "lblDCC", i, {240, top + 30, 2040, 255});
    auto& field =
        AddDccValueField(frame_, panel, "txtDCC", i, {2400, top, kFieldWidth, kFieldHeight});
    field.on_click = [this, i] { OpenValue(i); };
    // Shows "mm" until LoadTexts sets the unit text for the machine's unit.
    Place<ui::Label>(frame_, panel, "lblUnits", kDccValues[i].unit, {3720, top + 30, 600, 255})
        .SetCaption("mm");
  }
  // The whole table-speed row is disabled; its unit label is looked up through the table, giving
  // lblUnits(1).
  frame_.Get<ui::Label>("lblDCC", kTableSpeed).SetEnabled(false);
  frame_.Get<ui::TextBox>("txtDCC", kTableSpeed).SetEnabled(false);
  frame_.Get<ui::Label>("lblUnits", kDccValues[kTableSpeed].unit).SetEnabled(false);
}

void UnknownDccTab::BuildTolerances(ui::PictureBox& panel) {
  for (int t = 0; t < static_cast<int>(kTolerances.size()); ++t) {
    const Tolerance& tolerance = kTolerances[t];
    auto& box =
        Place<ui::Frame>(frame_, panel, tolerance.frame, {4560, 240 + t * 2160, 3240, 1920});
    for (int axis = 0; axis < 3; ++axis) {
      const int top = 360 + axis * 480;
      Place<ui::Label>(frame_, box, tolerance.axes, axis, {240, top + 30, 300, 255})
          .SetCaption(kAxes[axis]);
      auto& field = AddDccValueField(frame_, box, tolerance.fields, axis,
                                     {600, top, kFieldWidth, kFieldHeight});
      // Each tolerance field starts at "1.000" before any value is queried.
      field.SetText("1.000");
      // Any axis field opens the dialog for the whole tolerance, with all three fields at once.
      field.on_click = [this, t] { OpenTolerance(t); };
      Place<ui::Label>(frame_, box, tolerance.units, axis, {1920, top + 30, 600, 255})
          .SetCaption("mm");
    }
  }
}

ui::Control* UnknownDccTab::Shown() {
  return &frame_.Get<ui::TextBox>("txtDCC", 0);
}

void UnknownDccTab::LoadTexts() {
  // When MLB() gives nothing, the units are millimetres.
  const bool inches = frame_.MLB() && frame_.MLB()->Inches();
  const std::string unit =
      i18n::LoadResText(inches ? i18n::kStrUnitInch : i18n::kStrUnitMillimetre);
  for (int i = 0; i < static_cast<int>(kDccValues.size()); ++i) {
    SetText<ui::Label>(frame_, "lblDCC", i, kDccValues[i].caption);
    frame_.Get<ui::Label>("lblUnits", kDccValues[i].unit)
        .SetCaption(i18n::LoadResText(UnitText(kDccValues[i].kind, inches)));
  }
  for (const Tolerance& tolerance : kTolerances) {
    SetText<ui::Frame>(frame_, tolerance.frame, -1, tolerance.caption);
    for (int axis = 0; axis < 3; ++axis) {
      frame_.Get<ui::Label>(tolerance.units, axis).SetCaption(unit);
    }
  }
  // The host is queried only after every caption is set: first the seven single values, then the
  // two tolerance vectors.
  for (int i = 0; i < static_cast<int>(kDccValues.size()); ++i) {
    QueryDccValue(frame_, kDccValues[i].query, frame_.Get<ui::TextBox>("txtDCC", i));
  }
  for (const Tolerance& tolerance : kTolerances) {
    QueryDccVector(frame_, tolerance.query, ToleranceFields(frame_, tolerance));
  }
}

void UnknownDccTab::OpenValue(int index) {
  const DccValue& value = kDccValues[index];
  auto& field = frame_.Get<ui::TextBox>("txtDCC", index);
  // The altitude copy below reads the field after the dialog returns.
  OpenDccDialog(frame_, value.parameter, value.query, field);
  // The machine's altitude is the scan's too.
  if (index == kAltitude) scan_altitude_.SetText(field.Text());
}

void UnknownDccTab::OpenTolerance(int tolerance) {
  const Tolerance& spec = kTolerances[tolerance];
  OpenDccDialog(frame_, spec.parameter, spec.query, ToleranceFields(frame_, spec));
}

UnknownScanTab::UnknownScanTab(WizardFrame& frame, ui::PictureBox& panel) : frame_(frame) {
  auto& soft = Place<ui::Frame>(frame, panel, "fraSoftProbe", {240, 240, 3600, 1320});
  // A click stores the switch in the shared settings; the analog mode is set only when FMC() gives
  // a library.
  Place<ui::CheckBox>(frame, soft, "chkSoftProbe", {240, 360, 3120, 315}).on_click = [this] {
    const bool checked = frame_.Get<ui::CheckBox>("chkSoftProbe").Checked();
    host::SharedScanSettings().soft_probe = checked;
    if (const auto& fmc = frame_.FMC()) fmc->SetAnalogMode(checked);
  };
  auto& third = Place<ui::CheckBox>(frame, soft, "chkThirdAxis", {240, 780, 3120, 315});
  // The third-axis switch is hidden and starts checked, so the third-axis setting keeps that value
  // unless a click changes it.
  third.SetVisible(false);
  third.SetValue(ui::check_value::kChecked);
  third.on_click = [this] {
    const bool checked = frame_.Get<ui::CheckBox>("chkThirdAxis").Checked();
    host::SharedScanSettings().third_axis_data = checked;
    if (const auto& fmc = frame_.FMC()) fmc->SetThirdAxisData(checked);
  };
  auto& planes = Place<ui::Frame>(frame, panel, "fraWrkPlane", {4080, 240, 2400, 2040});
  // This bracketed caption stays until LoadTexts sets kStrWorkingPlane.
  planes.SetCaption("[Working Plane]");
  for (int i = 0; i < 3; ++i) {
    auto& option =
        Place<ui::OptionButton>(frame, planes, "optWrkPlane", i, {360, 360 + i * 480, 1500, 315});
    option.SetCaption(kPlaneNames[i]);
    option.on_click = [this, i] { SelectWorkingPlane(frame_, i, false); };
  }
}

ui::Control* UnknownScanTab::Shown() {
  const auto& settings = host::SharedScanSettings();
  auto& soft = frame_.Get<ui::CheckBox>("chkSoftProbe");
  auto& third = frame_.Get<ui::CheckBox>("chkThirdAxis");
  // Both switches follow analog_options_enabled; their values are refreshed only while enabled,
  // otherwise they keep their last state.
  soft.SetEnabled(settings.analog_options_enabled);
  third.SetEnabled(settings.analog_options_enabled);
  if (settings.analog_options_enabled) {
    soft.SetValue(frame_.AnalogProbe() ? ui::check_value::kChecked : ui::check_value::kUnchecked);
    third.SetValue(frame_.ThirdAxisData() ? ui::check_value::kChecked
                                          : ui::check_value::kUnchecked);
  }
  // Focus goes to chkAdvanced, found by name through the frame.
  return &frame_.Get<ui::CheckBox>("chkAdvanced");
}

void UnknownScanTab::LoadTexts() {
  SetText<ui::Frame>(frame_, "fraSoftProbe", -1, i18n::kStrSoftProbeFrame);
  SetText<ui::CheckBox>(frame_, "chkSoftProbe", -1, i18n::kStrUseSoftProbe);
  SetText<ui::CheckBox>(frame_, "chkThirdAxis", -1, i18n::kStrThirdAxisData);
  SetText<ui::Frame>(frame_, "fraWrkPlane", -1, i18n::kStrWorkingPlane);
  const int plane = HostPlaneIndex(frame_);
  // A negative index from HostPlaneIndex leaves every plane option unchanged.
  if (plane >= 0) frame_.Get<ui::OptionButton>("optWrkPlane", plane).SetValue(true);
}

}  // namespace kenvar::wizard
