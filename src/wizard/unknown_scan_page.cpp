/*
 * Builds the scan parameters page on a panel and keeps a ScanDefinition, scan_, in step with its
 * fields and with the frame's FMC. All controls are created once in the constructor and later
 * found again through the frame by name and index. A field's change handler hands its text to
 * SetValueByTag by the field's tag, then refreshes navigation and, for point fields, recomputes
 * the shown direction; leaving a field reformats its number. The Teach/Reset toolbars, the
 * axis-pair list and the direction options write to scan_, the shared scan settings and the FMC.
 * The shared soft_probe flag and axis pair decide which direction options are offered.
 */
#include "wizard/unknown_scan_page.h"

#include <cmath>
#include <tuple>

#include "host/scan_settings.h"
#include "i18n/describe_error.h"
#include "i18n/message_box.h"
#include "i18n/string_numbers.h"
#include "platform/error.h"
#include "platform/host_directories.h"
#include "platform/number_format.h"
#include "platform/number_text.h"
#include "platform/text_util.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/common_dialog.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/option_button.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/text_box.h"
#include "ui/controls/toolbar.h"
#include "wizard/host_commands.h"
#include "wizard/number_entry.h"
#include "wizard/page_controls.h"
#include "wizard/wizard_frame.h"

namespace kenvar::wizard {
namespace {

constexpr int kFieldWidth = 1200;
constexpr int kFieldHeight = 315;
// These keys double as the button captions; StartPointButton and EndPointButton compare against
// the same strings.
constexpr const char* kTeach = "Teach";
constexpr const char* kReset = "Reset";
// The touch-probe list; RebuildAxisList refills the combo with these.
constexpr const char* kAxisPairs[] = {"XY", "XZ", "YX", "YZ", "ZX", "ZY"};
// The soft probe's list holds only this entry.
constexpr const char* kSoftProbePair = "S";
// Start frame captions: three coordinates, then three normal components, laid out by
// BuildPointFrames in two columns of three.
constexpr const char* kStartLabels[] = {"x0", "y0", "z0", "I", "J", "K"};
constexpr const char* kEndLabels[] = {"x1", "y1", "z1"};
constexpr const char* kDirectionLabels[] = {"I", "J", "K"};

struct ToolbarTexts {
  const char* name;
  int index;
  long teach_tip;
  long reset_tip;
};
// BuildPointFrames tells the two toolbars apart by index 0, so the end toolbar's index must stay
// different.
constexpr ToolbarTexts kStartToolbar = {"tlbarStartPoint", 0, i18n::kStrTeachStartPointTip,
                                        i18n::kStrResetStartPointTip};
constexpr ToolbarTexts kEndToolbar = {"tlbarEndPoint", -1, i18n::kStrTeachEndPointTip,
                                      i18n::kStrResetEndPointTip};

// Where each direction option sits around the axis picture (frame twips).
constexpr Box kDirectionBoxes[kDirectionOptions] = {
    {5640, 1230, 700, 285}, {3600, 1230, 700, 285}, {4620, 660, 700, 285},  {4620, 1800, 700, 285},
    {5640, 660, 700, 285},  {3600, 1800, 700, 285}, {3600, 2280, 1500, 285}};

// Read on every call, so a change to the shared settings shows at the next call.
bool SoftProbe() {
  return host::SharedScanSettings().soft_probe;
}

void ShowDirectionError(const Error& error) {
  i18n::ShowMessage(i18n::DescribeError(error) + " - " + std::to_string(error.Number()),
                    i18n::message_options::kInformation, error.Source());
}

}  // namespace

// All controls exist once the constructor returns, which every other member relies on.
UnknownScanPage::UnknownScanPage(WizardFrame& frame, ui::PictureBox& panel) : frame_(frame) {
  Build(panel);
}

ui::TextBox& UnknownScanPage::Field(int index) const {
  return frame_.Get<ui::TextBox>("txtData", index);
}

void UnknownScanPage::Build(ui::PictureBox& panel) {
  Place<ui::Label>(frame_, panel, "lblHeading", 1, {120, 120, 7965, 435}).SetWordWrap(true);
  BuildPointFrames(panel);
  BuildParameters(panel);
}

ui::TextBox& UnknownScanPage::AddField(ui::Control& container, int index, Box box) {
  auto& field = Place<ui::TextBox>(frame_, container, "txtData", index, box);
  // SetValueByTag later uses this tag to choose which value of scan_ and the FMC the text sets.
  field.SetTag(kScanFieldTags[index]);
  const bool count = index == kTargetsField;
  FieldRules rules;
  // The number of targets takes neither sign nor decimals; every other field takes both.
  rules.allow_negative = rules.allow_decimal = !count;
  AttachFieldRules(field, rules);
  // FieldChanged also runs for text set by this page, which ClampedTargetsText handling relies on.
  field.on_change = [this, index] { FieldChanged(index); };
  // The handler the field already had is captured by value and run first; FieldLeft then
  // reformats.
  field.on_lost_focus = [this, index, base = field.on_lost_focus] {
    base();
    FieldLeft(index);
  };
  return field;
}

void UnknownScanPage::AddLabelledField(ui::Control& container, int index, const char* label_name,
                                       int label_index, const char* caption, int left, int top) {
  // The label sits 30 lower to line up with the field's text and is 360 wide; the field starts
  // right after it.
  Place<ui::Label>(frame_, container, label_name, label_index, {left, top + 30, 360, 255})
      .SetCaption(caption);
  AddField(container, index, {left + 360, top, kFieldWidth, kFieldHeight});
}

void UnknownScanPage::BuildPointFrames(ui::PictureBox& panel) {
  auto& start = Place<ui::Frame>(frame_, panel, "fraStartPoint", {120, 600, 3900, 1935});
  for (int i = 0; i < 6; ++i) {
    // For i = 4, the column is 4 / 3 = 1 and the row is 4 % 3 = 1, giving field kFirstX + 4 at
    // left 120 + 1860 = 1980 and top 300 + 420 = 720.
    AddLabelledField(start, kFirstX + i, "lblStartPoint", i, kStartLabels[i], 120 + (i / 3) * 1860,
                     300 + (i % 3) * 420);
  }
  auto& end = Place<ui::Frame>(frame_, panel, "fraEndPoint", {4140, 600, 3945, 1935});
  for (int i = 0; i < 3; ++i) {
    AddLabelledField(end, kSecondX + i, "lblEndPoint", i, kEndLabels[i], 120, 300 + i * 420);
  }
  const std::pair<ui::Control*, ToolbarTexts> toolbars[] = {{&start, kStartToolbar},
                                                            {&end, kEndToolbar}};
  for (const auto& [container, texts] : toolbars) {
    auto& bar =
        Place<ui::Toolbar>(frame_, *container, texts.name, texts.index, {120, 1530, 2400, 330});
    bar.AddButton(kTeach, kTeach);
    bar.AddButton(kReset, kReset);
    const bool start_point = texts.index == 0;
    // One handler shape serves both toolbars; start_point, captured per toolbar, routes the key.
    bar.on_button_click = [this, start_point](ui::ToolbarButton& button) {
      if (start_point) {
        StartPointButton(button.key);
      } else {
        EndPointButton(button.key);
      }
    };
  }
}

void UnknownScanPage::BuildParameters(ui::PictureBox& panel) {
  auto& box = Place<ui::Frame>(frame_, panel, "fraAddParameter", {120, 2640, 7965, 3570});
  // Label index, field, top: increment, number of targets, axis pair,
  // altitude.
  const std::tuple<int, int, int> rows[] = {
      {0, kIncrementField, 300}, {1, kTargetsField, 720}, {4, kAltitudeField, 1560}};
  for (const auto& [label, field, top] : rows) {
    Place<ui::Label>(frame_, box, "lblScanParam", label, {120, top + 30, 1560, 255});
    AddField(box, field, {1800, top, kFieldWidth, kFieldHeight});
  }
  // The axis-pair row, placed apart from the rows loop because its control is a combo rather than
  // a field.
  Place<ui::Label>(frame_, box, "lblScanParam", 2, {120, 1170, 1560, 255});
  auto& pairs = Place<ui::ComboBox>(frame_, box, "cboDepIndAxis", {1800, 1140, 900, 315});
  // A drop-down list takes no typed text, so Text is one of the listed pairs.
  pairs.SetStyle(ui::combo_style::kDropDownList);
  for (const char* pair : kAxisPairs) pairs.AddItem(pair);
  // SelectAxisPair relies on SetListIndex raising this handler and calls AxisPairChosen itself
  // only when the index stays the same.
  pairs.on_click = [this] { AxisPairChosen(); };
  BuildDirections(box);
  EnableTargets(false);
}

void UnknownScanPage::BuildDirections(ui::Control& box) {
  Place<ui::Label>(frame_, box, "lblScanParam", 3, {3480, 300, 3000, 255});
  auto& picture = Place<ui::PictureBox>(frame_, box, "Picture1", 0, {4500, 1020, 900, 660});
  picture.SetBorderStyle(0);
  for (int i = 0; i < kDirectionOptions; ++i) {
    auto& option = Place<ui::OptionButton>(frame_, box, "optScanDirection", i, kDirectionBoxes[i]);
    if (i < kOtherDirection) option.SetCaption(kAxisDirections[i].caption);
    // All options start disabled; Shown and AxisPairChosen set the real states through
    // SetDirectionsForProbe.
    option.SetEnabled(false);
    option.on_click = [this, i] { DirectionChosen(i); };
  }
  // Option 5, "-z" in the header's listing, starts selected and enabled.
  auto& minus_z = frame_.Get<ui::OptionButton>("optScanDirection", 5);
  minus_z.SetValue(true);
  minus_z.SetEnabled(true);
  for (int i = 0; i < 3; ++i) {
    const int index = kDirectionI + i;
    const int left = 3480 + i * 1500;
    Place<ui::Label>(frame_, box, "lblScanDirect", i, {left, 2790, 240, 255})
        .SetCaption(kDirectionLabels[i]);
    // Three columns 1500 apart: field lefts 3720, 5220 and 6720.
    AddField(box, index, {left + 240, 2760, 1140, 315});
  }
  EnableOtherDirection(false);
}

void UnknownScanPage::LoadDefaults() {
  const auto agent = frame_.Agent();
  // Without an agent the length format comes from resolution 0.
  frame_.SetNumberFormat(LengthFormat(agent ? agent->Resolution() : 0));
  const std::string& length = frame_.NumberFormat();
  const auto& fmc = frame_.FMC();
  for (const int first : {kFirstX, kSecondX}) {
    // These SetText calls go through FieldChanged, and the FMC positions are also zeroed directly
    // below.
    for (int i = 0; i < 3; ++i) Field(first + i).SetText(platform::FormatNumber(0, length));
  }
  if (fmc) {
    fmc->SetFirstPosition(0, 0, 0);
    fmc->SetSecondPosition(0, 0, 0);
  }
  Field(kIncrementField).SetText(platform::FormatNumber(0, length));
  Field(kTargetsField).SetText(std::to_string(kMaxTargets));
  if (fmc) fmc->SetNoTargets(kMaxTargets);
  const double altitude = agent ? agent->Altitude() : 0;
  Field(kAltitudeField).SetText(platform::FormatNumber(altitude, length));
  const auto& mlb = frame_.MLB();
  // Without an MLB the plane defaults come from plane 0.
  const PlaneDefaults plane = DefaultsForPlane(mlb ? mlb->s1() : 0);
  SelectAxisPair(plane.axis_pair);
  ShowVector(kNormalI, plane.normal);
  ShowVector(kDirectionI, plane.direction);
  // ShowVector only writes the fields, so scan_ takes the plane's vectors here as well.
  scan_.normal = plane.normal;
  scan_.direction = plane.direction;
  if (fmc) {
    fmc->SetDepIndAxis(plane.axis_pair);
    fmc->SetSurfaceNormal(plane.normal[0], plane.normal[1], plane.normal[2]);
    fmc->SetDirectionVector(plane.direction[0], plane.direction[1], plane.direction[2]);
  }
  frame_.FileDialog().SetInitDir(platform::HostTempDirectory());
}

// A pair not in the list changes nothing, and no handler runs.
void UnknownScanPage::SelectAxisPair(const std::string& pair) {
  auto& pairs = frame_.Get<ui::ComboBox>("cboDepIndAxis");
  for (int i = 0; i < pairs.ListCount(); ++i) {
    if (pairs.List(i) == pair) {
      if (pairs.ListIndex() == i) {
        AxisPairChosen();  // the same pair again: its rules still apply
      } else {
        pairs.SetListIndex(i);
      }
      return;
    }
  }
}

// The heading is reset on every show because soft_probe may have changed meanwhile; the first
// start-point field gets the focus.
ui::Control* UnknownScanPage::Shown() {
  frame_.Get<ui::Label>("lblScanParam", 3)
      .SetCaption(
          i18n::LoadResText(SoftProbe() ? i18n::kStrAutomaticTracking : i18n::kStrScanDirection));
  SetDirectionsForProbe();
  return &Field(kFirstX);
}

void UnknownScanPage::LoadTexts() {
  SetText<ui::Label>(frame_, "lblHeading", 1, i18n::kStrAdjustParameters);
  SetText<ui::Frame>(frame_, "fraStartPoint", -1, i18n::kStrStartPointFrame);
  SetText<ui::Frame>(frame_, "fraEndPoint", -1, i18n::kStrEndPointFrame);
  SetText<ui::Frame>(frame_, "fraAddParameter", -1, i18n::kStrAdditionalScanParameters);
  SetText<ui::Label>(frame_, "lblScanParam", 0, i18n::kStrIncrement);
  SetText<ui::Label>(frame_, "lblScanParam", 1, i18n::kStrNumberOfTargets);
  SetText<ui::Label>(frame_, "lblScanParam", 2, i18n::kStrDepIndAxis);
  SetText<ui::Label>(frame_, "lblScanParam", 4, i18n::kStrAltitude);
  SetText<ui::OptionButton>(frame_, "optScanDirection", kOtherDirection, i18n::kStrOtherDirection);
  const auto& mlb = frame_.MLB();
  // Teach is enabled only when an MLB exists and reports MpOnLine; Reset is left as it is.
  const bool on_line = mlb && mlb->MpOnLine();
  for (const ToolbarTexts& texts : {kStartToolbar, kEndToolbar}) {
    auto& bar = frame_.Get<ui::Toolbar>(texts.name, texts.index);
    bar.SetButtonToolTip(kTeach, i18n::LoadResText(texts.teach_tip));
    bar.SetButtonToolTip(kReset, i18n::LoadResText(texts.reset_tip));
    bar.SetButtonEnabled(kTeach, on_line);
  }
}

// For example, increment 0.5 with the soft probe and 0 targets gives false; with the touch probe
// the targets are not checked.
bool UnknownScanPage::NextEnabled() const {
  if (scan_.increment == 0) return false;
  return !SoftProbe() || scan_.targets > 0;
}

void UnknownScanPage::FieldChanged(int index) {
  auto& field = Field(index);
  if (index == kTargetsField) {
    const std::string clamped = ClampedTargetsText(field.Text());
    // Returning here keeps the value from being passed on twice; the re-entered call sees
    // unchanged text and goes on.
    if (clamped != field.Text()) {
      field.SetText(clamped);  // passes the value on from its own change
      return;
    }
  }
  // Empty text leaves scan_ and the FMC at their last values.
  if (field.Text().empty()) return;
  const auto& fmc = frame_.FMC();
  // Without an FMC, or when SetValueByTag returns false, navigation and the direction are not
  // refreshed.
  if (!fmc || !SetValueByTag(scan_, *fmc, field.Tag(), field.Text())) return;
  frame_.UpdateNavigation();
  if (IsPointField(index)) FollowPoints();
}

void UnknownScanPage::FieldLeft(int index) {
  auto& field = Field(index);
  // Text that does not parse stays as typed, but navigation is still refreshed.
  if (const auto value = platform::ParseRegionalNumber(field.Text())) {
    field.SetText(platform::FormatNumber(*value, ScanFieldFormat(index, frame_.NumberFormat())));
  }
  frame_.UpdateNavigation();
}

// The scan direction becomes the unit vector from the start to the end
// point; equal points leave it as it is.
void UnknownScanPage::FollowPoints() {
  Vec3 between{};
  for (int i = 0; i < 3; ++i) {
    const auto start = platform::ParseRegionalNumber(Field(kFirstX + i).Text());
    const auto end = platform::ParseRegionalNumber(Field(kSecondX + i).Text());
    // Any point coordinate that does not parse leaves the direction as it is.
    if (!start || !end) return;
    between[i] = *end - *start;
  }
  // For example, start (0,0,0) and end (3,4,0) give length 5 and direction (0.6, 0.8, 0).
  const double length = std::hypot(between[0], between[1], between[2]);
  if (length <= 0) return;
  for (double& component : between) component /= length;
  // Only the I/J/K fields are written; any further effect goes through their change handlers.
  ShowVector(kDirectionI, between);
}

void UnknownScanPage::ShowVector(int first_field, const Vec3& values) {
  // One format, chosen by the first field's index, serves all three fields.
  const std::string format = ScanFieldFormat(first_field, frame_.NumberFormat());
  for (int i = 0; i < 3; ++i)
    Field(first_field + i).SetText(platform::FormatNumber(values[i], format));
}

void UnknownScanPage::StartPointButton(const std::string& key) {
  const auto& fmc = frame_.FMC();
  if (key == kTeach) {
    const auto taught = TeachPoint(frame_, "Measure Start Point");
    // No taught point leaves the fields, scan_ and the FMC unchanged.
    if (!taught) return;
    ShowVector(kFirstX, taught->point);
    ShowVector(kNormalI, taught->direction);
    scan_.first = taught->point;
    scan_.normal = taught->direction;
  } else if (key == kReset) {
    ShowVector(kFirstX, {0, 0, 0});
    scan_.first = {0, 0, 0};
    // With no FMC the pair is empty; when ResetNormalFor gives nothing, the current normal is kept
    // and shown again.
    if (const auto normal = ResetNormalFor(fmc ? fmc->DepIndAxis() : std::string())) {
      scan_.normal = *normal;
    }
    ShowVector(kNormalI, scan_.normal);
  } else {
    // Any other key does nothing, including no FMC call.
    return;
  }
  if (!fmc) return;
  fmc->SetFirstPosition(scan_.first[0], scan_.first[1], scan_.first[2]);
  fmc->SetSurfaceNormal(scan_.normal[0], scan_.normal[1], scan_.normal[2]);
}

void UnknownScanPage::EndPointButton(const std::string& key) {
  if (key == kTeach) {
    const auto taught = TeachPoint(frame_, "Measure End Point");
    if (!taught) return;
    ShowVector(kSecondX, taught->point);
    scan_.second = taught->point;
  } else if (key == kReset) {
    ShowVector(kSecondX, {0, 0, 0});
    scan_.second = {0, 0, 0};
  } else {
    return;
  }
  if (const auto& fmc = frame_.FMC()) {
    fmc->SetSecondPosition(scan_.second[0], scan_.second[1], scan_.second[2]);
  }
}

void UnknownScanPage::AxisPairChosen() {
  // The pair goes to the shared settings before SetDirectionsForProbe, because the touch rules
  // read dep_ind_axis from there.
  const std::string pair = TwoCharacterPair(frame_.Get<ui::ComboBox>("cboDepIndAxis").Text());
  host::SharedScanSettings().dep_ind_axis = pair;
  if (const auto& fmc = frame_.FMC()) fmc->SetDepIndAxis(pair);
  SetDirectionsForProbe();
}

void UnknownScanPage::RebuildAxisList() {
  auto& pairs = frame_.Get<ui::ComboBox>("cboDepIndAxis");
  // Read before Clear and before SelectAxisPair can overwrite the setting.
  const std::string before(platform::TrimBlanks(host::SharedScanSettings().dep_ind_axis));
  pairs.Clear();
  auto& label = frame_.Get<ui::Label>("lblScanParam", 2);
  auto& heading = frame_.Get<ui::Label>("lblScanParam", 3);
  if (SoftProbe()) {
    pairs.AddItem(kSoftProbePair);
    label.SetCaption("[Dep/Ind Axis]");
    heading.SetCaption(i18n::LoadResText(i18n::kStrAutomaticTracking));
  } else {
    for (const char* pair : kAxisPairs) pairs.AddItem(pair);
    label.SetCaption("[Ind Axis]");
    heading.SetCaption(i18n::LoadResText(i18n::kStrScanDirection));
  }
  // The pair chosen before stays when the list still offers it; otherwise
  // the list's first choice (the soft probe's "S") or the plane's pair.
  const auto& mlb = frame_.MLB();
  std::string chosen =
      SoftProbe() ? kSoftProbePair : DefaultsForPlane(mlb ? mlb->s1() : 0).axis_pair;
  for (int i = 0; i < pairs.ListCount(); ++i) {
    // For example, "XZ" with the touch probe is kept; after a switch to the soft probe the list
    // holds only "S", so "S" is chosen.
    if (pairs.List(i) == before) chosen = before;
  }
  SelectAxisPair(chosen);
}

void UnknownScanPage::SetDirectionsForProbe() {
  if (SoftProbe()) {
    SetAnalogDirections();
  } else {
    SetTouchDirections();
  }
}

int UnknownScanPage::SelectedDirection() const {
  for (int i = 0; i < kDirectionOptions; ++i) {
    if (frame_.Get<ui::OptionButton>("optScanDirection", i).Value()) return i;
  }
  return -1;
}

void UnknownScanPage::SetTouchDirections() {
  try {
    // When no rule exists for the axis pair, the options keep their states; only the targets entry
    // is disabled.
    const auto rule = TouchDirectionsFor(host::SharedScanSettings().dep_ind_axis);
    if (rule) {
      for (int i = 0; i < kDirectionOptions; ++i) {
        frame_.Get<ui::OptionButton>("optScanDirection", i).SetEnabled(rule->enabled[i]);
      }
      const int selected = SelectedDirection();
      // No selection, or a selection the rule disables, falls back to the rule's default option.
      if (selected < 0 || !rule->enabled[selected]) {
        frame_.Get<ui::OptionButton>("optScanDirection", rule->default_option).SetValue(true);
      }
    }
    EnableTargets(false);
  } catch (const Error& error) {
    ShowDirectionError(error);
  }
}

void UnknownScanPage::SetAnalogDirections() {
  try {
    for (int i = 0; i < kDirectionOptions; ++i) {
      // The six axes are enabled and "Other" disabled; the selection is not changed.
      frame_.Get<ui::OptionButton>("optScanDirection", i).SetEnabled(i != kOtherDirection);
    }
    EnableTargets(true);
    UpdateTrackDirection();
  } catch (const Error& error) {
    ShowDirectionError(error);
  }
}

void UnknownScanPage::UpdateTrackDirection() {
  auto& settings = host::SharedScanSettings();
  const int selected = SelectedDirection();
  // "Other" and no selection have no tracking text, so the stored setting is kept and sent again.
  if (selected >= 0 && selected < kOtherDirection) {
    settings.auto_track_direction = kAxisDirections[selected].track_text;
  }
  if (const auto& fmc = frame_.FMC()) fmc->SetAutoTrackDirection(settings.auto_track_direction);
}

void UnknownScanPage::DirectionChosen(int option) {
  // Acts only when the clicked option is now set.
  if (!frame_.Get<ui::OptionButton>("optScanDirection", option).Value()) return;
  EnableOtherDirection(option == kOtherDirection);
  if (SoftProbe()) {
    UpdateTrackDirection();
    return;
  }
  // "Other" sends scan_.direction as it is held at this moment.
  const Vec3& vector = option == kOtherDirection ? scan_.direction : kAxisDirections[option].vector;
  if (const auto& fmc = frame_.FMC()) fmc->SetDirectionVector(vector[0], vector[1], vector[2]);
}

void UnknownScanPage::EnableTargets(bool enabled) {
  frame_.Get<ui::Label>("lblScanParam", 1).SetEnabled(enabled);
  auto& field = Field(kTargetsField);
  field.SetEnabled(enabled);
  field.SetBackColor(enabled ? ui::colors::kWindowBackground : ui::colors::kButtonFace);
}

// Greys the "Other" vector's three labels and fields together, so the operator can only type a
// vector while "Other" is chosen.
void UnknownScanPage::EnableOtherDirection(bool enabled) {
  for (int i = 0; i < 3; ++i) {
    frame_.Get<ui::Label>("lblScanDirect", i).SetEnabled(enabled);
    auto& field = Field(kDirectionI + i);
    field.SetEnabled(enabled);
    field.SetBackColor(enabled ? ui::colors::kWindowBackground : ui::colors::kButtonFace);
  }
}

}  // namespace kenvar::wizard
