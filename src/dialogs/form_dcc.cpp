// FormDCC: controls, captions and placement.
#include "dialogs/form_dcc.h"

#include "dialogs/dialog_layout.h"
#include "dialogs/form_select_tip.h"
#include "i18n/string_resources.h"
#include "platform/help.h"
#include "ui/controls/check_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/frame.h"
#include "ui/controls/label.h"
#include "ui/controls/option_button.h"
#include "ui/controls/text_box.h"
#include "ui/dialog_services.h"

namespace kenvar::dialogs {
namespace {

constexpr int kMargin = 120;
constexpr int kPanelTop = 120;
constexpr int kTypeWidth = 2085;
constexpr int kTypeHeight = 2085;
constexpr int kWaitMoveTop = 2160;  // from the top of the panel
// The definition frame sits right of the type frame with one margin on each side: 120 + 2085 + 120
// = 2325 twips.
constexpr int kDefinitionLeft = kMargin + kTypeWidth + kMargin;
constexpr int kDefinitionWidth = 3390;
constexpr int kDefinitionHeight = 3240;
// Axis rows inside the definition frame start at 660 twips and are 360 twips apart, so K (row 6)
// sits at 660 + 6 × 360 = 2820.
constexpr int kRowTop = 660, kRowPitch = 360;
// The button row starts one margin below the definition frame: 120 + 3240 + 120 = 3480 twips.
constexpr int kButtonTop = kPanelTop + kDefinitionHeight + kMargin;

// A control name, the string resource number used once strings are ready, and the design caption
// used until then.
struct CaptionSpec {
  const char* control;
  long number;
  const char* design;
};
// Captions of the single controls; the arrays follow below.
constexpr CaptionSpec kCaptions[] = {{"fraDCCType", 113080, "Command Type"},
                                     {"chkWaitMove", 113086, "Wait Move"},
                                     {"fraDefinition", 113082, "Definition"},
                                     {"cmdQueryMP", 113079, "Query MP"},
                                     {"cmdSelectTip", 113076, "Select Tip..."},
                                     {"cmdInsert", 113077, "Insert"},
                                     {"cmdClose", 110013, "Close"},
                                     {"cmdCancel", 110005, "Cancel"},
                                     {"cmdHelp", 110008, "Help"}};
// Indexed by option index, which is also the DccType value of that option.
constexpr CaptionSpec kTypeCaptions[] = {{"optType", 113083, "Touch"},
                                         {"optType", 113084, "Drive"},
                                         {"optType", 113085, "Drive with Touch"}};
constexpr long kStrCaption = 113091;
constexpr long kStrIncremental = 113087;
// Indexed by DccAxis, in the same order as kDccAxisLetters.
constexpr std::array<const char*, kDccAxisCount> kBoxNames = {"txtX", "txtY", "txtZ", "txtW",
                                                              "txtI", "txtJ", "txtK"};
constexpr std::array<const char*, kDccIncrementalAxes> kIncrementalNames = {"chkIncrX", "chkIncrY",
                                                                            "chkIncrZ", "chkIncrW"};

// Tries each captioned control kind in turn. A control of none of these kinds, such as a label, is
// left unchanged.
void SetCaptionOf(ui::Control& control, const std::string& text) {
  if (auto* frame = dynamic_cast<ui::Frame*>(&control)) frame->SetCaption(text);
  if (auto* check = dynamic_cast<ui::CheckBox*>(&control)) check->SetCaption(text);
  if (auto* option = dynamic_cast<ui::OptionButton*>(&control)) option->SetCaption(text);
  if (auto* button = dynamic_cast<ui::CommandButton*>(&control)) button->SetCaption(text);
}

// "lbl" plus the axis letter, so axis 3 gives "lblW".
std::string AxisLabelName(int axis) {
  return std::string("lbl") + kDccAxisLetters[axis];
}

}  // namespace

FormDCC::FormDCC() : ui::Form(kFormDCCName) {
  SetCaption("Insert DCC Command");
  SetBorderStyle(ui::border_style::kFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  // This is the first size only; PlaceControls later sets the width and height from the client
  // metrics.
  Move(0, 0, kDefinitionLeft + kDefinitionWidth + kMargin, kButtonTop + 600);
  BuildControls();
  on_load = [this] { OnLoad(); };
  on_activate = [this] { OnActivate(); };
  on_query_unload = [this](int& cancel, int mode) {
    // Other unload modes pass through untouched.
    if (mode != ui::unload_mode::kFormControlMenu) return;
    // The close box acts as the button that stands in its place.
    cancel = 1;
    // While Query MP runs, the close box stops the query instead of hiding the dialog.
    if (querying_) {
      OnCancel();
    } else {
      OnClose();
    }
  };
}

void FormDCC::BuildControls() {
  BuildTypeFrame();
  BuildDefinitionFrame();
  BuildButtons();
  // Design captions are set first, so every control has a caption even when string resources never
  // load.
  for (const CaptionSpec& caption : kCaptions)
    SetCaptionOf(Get<ui::Control>(caption.control), caption.design);
}

void FormDCC::BuildTypeFrame() {
  auto& frame = Add<ui::Frame>("fraDCCType");
  frame.Move(kMargin, kPanelTop, kTypeWidth, kTypeHeight);
  // Option i corresponds to DccType i (0 to 2), so the cast in the click handler maps the option
  // to its type directly.
  for (int i = 0; i < 3; ++i) {
    auto& option = Add<ui::OptionButton>("optType", i);
    option.SetCaption(kTypeCaptions[i].design);
    // The option tops are 360, 840 and 1320 twips inside the frame.
    option.Move(kMargin, 360 + i * 480, kTypeWidth - 2 * kMargin, 285);
    option.SetContainer(&frame);
    option.on_click = [this, i] { ChooseType(static_cast<DccType>(i)); };
  }
  auto& wait_move = Add<ui::CheckBox>("chkWaitMove");
  // Wait Move is not put inside the frame. It sits at 120 + 2160 = 2280 twips on the form, below
  // the 2085-twip type frame.
  wait_move.Move(kMargin, kPanelTop + kWaitMoveTop, kTypeWidth, 285);
  wait_move.on_click = [this] { OnWaitMoveClick(); };
}

void FormDCC::BuildDefinitionFrame() {
  auto& frame = Add<ui::Frame>("fraDefinition");
  frame.Move(kDefinitionLeft, kPanelTop, kDefinitionWidth, kDefinitionHeight);
  auto& query = Add<ui::CommandButton>("cmdQueryMP");
  query.Move(kMargin, 240, 1320, 330);
  query.SetContainer(&frame);
  query.on_click = [this] { QueryMP(); };
  for (int axis = 0; axis < kDccAxisCount; ++axis) {
    const int top = kRowTop + axis * kRowPitch;
    auto& label = Add<ui::Label>(AxisLabelName(axis));
    label.SetCaption(kDccAxisLetters[axis]);
    label.Move(kMargin, top + 30, 240, 255);
    label.SetContainer(&frame);
    auto& box = Add<ui::TextBox>(kBoxNames[axis]);
    box.Move(420, top, 1320, 285);
    box.SetContainer(&frame);
    box.on_change = [this, axis] { OnEntryChange(axis); };
    box.on_got_focus = [this, axis] { ui::SelectAllText(Box(axis), true); };
    box.on_lost_focus = [this, axis] { OnEntryLostFocus(axis); };
    box.on_key_press = [this, axis](int& key) { ui::FilterNumericKey(key, Box(axis), true, true); };
    // Clicking a box offers the on-screen keypad, which only does anything when Touch is on.
    box.on_click = [this, axis] { TouchKeyPad(kDccAxisLetters[axis], Box(axis)); };
    // Only X, Y, Z and W get an Incremental box.
    if (axis >= kDccIncrementalAxes) continue;
    auto& incremental = Add<ui::CheckBox>(kIncrementalNames[axis]);
    incremental.SetCaption("Incremental");
    incremental.Move(1860, top, 1410, 285);
    incremental.SetContainer(&frame);
    incremental.on_click = [this, axis] { OnIncrementalClick(axis); };
  }
  // Shown instead of the definition while Query MP waits for the machine.
  auto& message = Add<ui::Frame>("fraMessage");
  // Same rectangle as the definition frame, so the two can swap in place.
  message.Move(kDefinitionLeft, kPanelTop, kDefinitionWidth, kDefinitionHeight);
  message.SetVisible(false);
  auto& text = Add<ui::Label>("lblMsg");
  text.SetWordWrap(true);
  text.Move(kMargin, 360, kDefinitionWidth - 2 * kMargin, kDefinitionHeight - 480);
  text.SetContainer(&message);
}

void FormDCC::BuildButtons() {
  for (const char* name : {"cmdSelectTip", "cmdInsert", "cmdClose", "cmdCancel", "cmdHelp"}) {
    // Every button starts at left 0; PlaceControls gives each its final position.
    Add<ui::CommandButton>(name).Move(0, kButtonTop, 1200, 360);
  }
  Get<ui::CommandButton>("cmdSelectTip").on_click = [this] { OnSelectTip(); };
  Get<ui::CommandButton>("cmdInsert").on_click = [this] { OnInsert(); };
  auto& close = Get<ui::CommandButton>("cmdClose");
  // Close is both default and cancel, so Enter and Esc hide the dialog. ShowQueryPanel hands both
  // roles to Cancel while a query runs.
  close.SetDefault(true);
  close.SetCancel(true);
  close.on_click = [this] { OnClose(); };
  auto& cancel = Get<ui::CommandButton>("cmdCancel");
  // Cancel stays hidden until Query MP shows it on Close's spot.
  cancel.SetVisible(false);
  cancel.on_click = [this] { OnCancel(); };
  Get<ui::CommandButton>("cmdHelp").on_click = [this] {
    platform::ShowHelpContext(this, kDCCHelpContext);
  };
}

void FormDCC::OnLoad() {
  // laid_out_ makes the captions and placement run only on the first load of this object.
  if (laid_out_) return;
  laid_out_ = true;
  // Without string resources, the design captions set in BuildControls remain.
  if (i18n::StringsReady()) LoadCaptions();
  SetHelpContextID(kDCCHelpContext);
  PlaceControls();
}

void FormDCC::LoadCaptions() {
  SetCaption(i18n::LoadResText(kStrCaption));
  for (const CaptionSpec& caption : kCaptions) {
    SetCaptionOf(Get<ui::Control>(caption.control), i18n::LoadResText(caption.number));
  }
  for (int i = 0; i < 3; ++i) {
    Get<ui::OptionButton>("optType", i).SetCaption(i18n::LoadResText(kTypeCaptions[i].number));
  }
  for (int axis = 0; axis < kDccIncrementalAxes; ++axis) {
    Incremental(axis).SetCaption(i18n::LoadResText(kStrIncremental));
  }
}

void FormDCC::PlaceControls() {
  // Sets the wanted client width plus the border chrome, which is the difference between Width and
  // ClientWidth.
  SetWidth(kDefinitionLeft + kDefinitionWidth + kMargin + Width() - ClientWidth());
  ui::ScreenRes res = ScaleDialog(*this, large_);
  auto& help = Get<ui::CommandButton>("cmdHelp");
  auto& close = Get<ui::CommandButton>("cmdClose");
  auto& cancel = Get<ui::CommandButton>("cmdCancel");
  auto& insert = Get<ui::CommandButton>("cmdInsert");
  auto& select_tip = Get<ui::CommandButton>("cmdSelectTip");
  // Cancel is sized too, even though it is hidden, so it matches Close when it is shown in Close's
  // place.
  for (ui::CommandButton* button : {&help, &close, &cancel, &insert, &select_tip}) {
    res.SetCommand(*button);
  }
  res.SetLabel(Get<ui::CommandButton>("cmdQueryMP"));
  const auto& definition = Get<ui::Frame>("fraDefinition");
  PlaceButtonsFromRight(definition.Left() + definition.Width(), kButtonTop,
                        {&help, &close, &insert, &select_tip});
  cancel.Move(close.Left(), close.Top());
  FitHeightBelow(*this, help);
  // Places the dialog three quarters of the free screen space from the left and from the top, not
  // centred.
  Move((ui::Screen().Width() - Width()) * 3 / 4, (ui::Screen().Height() - Height()) * 3 / 4);
}

ui::TextBox& FormDCC::Box(int axis) const {
  // Looks the control up by name on every call.
  return Get<ui::TextBox>(kBoxNames[axis]);
}

ui::CheckBox& FormDCC::Incremental(int axis) const {
  return Get<ui::CheckBox>(kIncrementalNames[axis]);
}

ui::Control& FormDCC::AxisLabel(int axis) const {
  return Get<ui::Control>(AxisLabelName(axis));
}

ui::CheckBox& FormDCC::WaitMove() const {
  return Get<ui::CheckBox>("chkWaitMove");
}

}  // namespace kenvar::dialogs
