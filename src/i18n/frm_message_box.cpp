/*
 * Builds the message box form and runs one modal showing of it. Initialize resets the per-showing
 * state and adds one button per entry of the options' button list. It then picks the default
 * button and icon, lays out label, icon and buttons around the text, centres the form, announces
 * the string number and blocks in ShowModal. A click stores the code parsed from that button's Tag
 * as the return code and unloads the form; Initialize then writes the transcript entry and returns
 * the code. While the box shows, its timer runs pending events and each activation hands focus to
 * the default button.
 */
#include "i18n/frm_message_box.h"

#include <charconv>
#include <string>

#include "i18n/message_box_icons.h"
#include "i18n/message_box_layout.h"
#include "i18n/message_box_options.h"
#include "i18n/string_resources.h"
#include "ui/controls/command_button.h"
#include "ui/controls/image_list.h"
#include "ui/controls/label.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/timer.h"
#include "ui/dialog_services.h"
#include "ui/event_loop.h"
#include "ui/operator_events.h"
#include "ui/transcript.h"

namespace kenvar::i18n {
namespace {

constexpr int kIconPixels = 32;

}  // namespace

// Template element 0 stays hidden; its width and height are what Arrange passes to the layout as
// the size of every button.
FrmMessageBox::FrmMessageBox()
    : ui::Form("frmMessageBox"),
      timer1_(Add<ui::Timer>("Timer1")),
      pic_icon_(Add<ui::PictureBox>("picIcon")),
      cmd_button_(Add<ui::CommandButton>("cmdButton", 0)),
      iml_icons_(Add<ui::ImageList>("imlIcons")),
      lbl_msg_(Add<ui::Label>("lblMsg")) {
  SetCaption("Message Box");
  SetBorderStyle(ui::border_style::kFixedDialog);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Move(0, 0, 5430, 1830);
  pic_icon_.Move(180, 360, 510, 510);
  pic_icon_.SetBorderStyle(0);
  pic_icon_.SetTabStop(false);
  cmd_button_.SetCaption("OK");
  cmd_button_.SetVisible(false);
  cmd_button_.Move(0, 0, 1275, 345);
  iml_icons_.SetImageSize(kIconPixels, kIconPixels);
  // Loads one 32-pixel picture per icon key, so ShowIcon can later draw any of them by key alone.
  for (const std::string_view key : kMessageIconKeys) {
    iml_icons_.Add(std::string(key), MessageIconPicture(key));
  }
  lbl_msg_.Move(1020, 120, 4215, 255);
  lbl_msg_.SetWordWrap(true);
  // Every 250 ms the timer lets pending events run, so other work goes on while the box is modal.
  timer1_.on_timer = [] { ui::Loop().DoEvents(); };
  timer1_.SetInterval(250);
  on_activate = [this] { TakeFocus(); };
}

int FrmMessageBox::Initialize(std::string_view text, int options, std::string_view title,
                              bool touch) {
  // Cleared first because AddButtons numbers its elements from button_count_ and ShowIcon decides
  // has_icon_ afresh.
  touch_ = touch;
  button_count_ = 0;
  has_icon_ = false;
  SetCaption(std::string(title));
  AddButtons(options);
  // Comes after AddButtons because it needs the count of buttons actually added.
  default_button_ = DefaultButtonFor(options, button_count_);
  ShowIcon(MessageIconFor(options));
  // The layout needs the icon state and the button count, so it follows ShowIcon and AddButtons;
  // centring follows it because it depends on the final form size.
  Arrange(text);
  ui::CenterForm(*this);
  lbl_msg_.SetCaption(std::string(text));
  // The announcement is made before the modal wait and sends 0 when the text has no string number.
  ui::RaiseOperatorEvent(ui::operator_event::kMessageShown, std::to_string(string_number_));
  ShowModal();
  // Runs only after ShowModal returns, so the transcript holds the answer; a box closed without a
  // click records the return code as it then stands.
  Record(text, options);
  return ReturnCode();
}

void FrmMessageBox::Display(std::string_view text, std::string_view title) {
  Initialize(text, message_options::kOkOnly, title);
}

bool FrmMessageBox::YesNo(std::string_view text, std::string_view title) {
  return Initialize(text, message_options::kYesNo, title) == message_result::kYes;
}

void FrmMessageBox::AddButtons(int options) {
  for (const MessageButton& spec : MessageButtonsFor(options)) {
    // Pre-increment makes the first button element 1, leaves template element 0 untouched, and
    // ends with button_count_ equal to the number of buttons added.
    auto& button = LoadElement<ui::CommandButton>("cmdButton", ++button_count_);
    button.SetCaption(LoadResText(spec.caption));
    // The result code travels in the Tag as text; Answer parses it back when the button is
    // clicked.
    button.SetTag(std::to_string(spec.code));
    button.SetVisible(true);
    if (spec.code == message_result::kCancel) button.SetCancel(true);
    // The handler captures the loaded element by reference, so each click reads that button's own
    // Tag.
    button.on_click = [this, &button] { Answer(button); };
  }
}

void FrmMessageBox::ShowIcon(std::string_view key) {
  // An empty key means the options ask for no icon: the picture box is hidden and the layout is
  // told there is none.
  has_icon_ = !key.empty();
  pic_icon_.SetVisible(has_icon_);
  if (!has_icon_) return;
  // Clearing first keeps an earlier icon from showing through the new one.
  pic_icon_.Cls();
  iml_icons_.Draw(std::string(key), pic_icon_, 0, 0);
}

void FrmMessageBox::Arrange(std::string_view text) {
  // The form takes the label's font size so the layout measures the text at the size the label
  // will draw it.
  ui::Font font = Font();
  font.size = lbl_msg_.Font().size;
  SetFont(font);
  // The label keeps its designed top; only its left, width and height come from the layout.
  const int text_top = lbl_msg_.Top();
  // frame_height, the outer minus the client height, lets the layout size the whole form from its
  // client content.
  const MessageBoxLayout layout = LayOutMessageBox({.text = text,
                                                    .font = font,
                                                    .button_count = button_count_,
                                                    .button_width = cmd_button_.Width(),
                                                    .button_height = cmd_button_.Height(),
                                                    .has_icon = has_icon_,
                                                    .icon_left = pic_icon_.Left(),
                                                    .icon_width = pic_icon_.Width(),
                                                    .icon_height = pic_icon_.Height(),
                                                    .text_top = text_top,
                                                    .frame_height = Height() - ClientHeight()});
  lbl_msg_.Move(layout.label_left, text_top, layout.label_width, layout.label_height);
  SetWidth(layout.form_width);
  SetHeight(layout.form_height);
  if (has_icon_) pic_icon_.SetTop(layout.icon_top);
  for (int i = 0; i < button_count_; ++i) {
    // Buttons are elements numbered from 1 while button_lefts is indexed from 0, hence element i +
    // 1 against index i.
    Button(i + 1)->Move(layout.button_lefts[static_cast<std::size_t>(i)], layout.buttons_top);
  }
}

ui::CommandButton* FrmMessageBox::Button(int index) const {
  // Null when no cmdButton element with that index exists; TakeFocus checks for this.
  return dynamic_cast<ui::CommandButton*>(FindControl("cmdButton", index));
}

// Whenever the box becomes the active window: the default button takes the
// default role and the focus, and the box goes on top of every window.
void FrmMessageBox::TakeFocus() {
  // A button that cannot take focus is skipped, but the box still goes on top.
  if (ui::CommandButton* button = Button(default_button_);
      button != nullptr && button->CanReceiveFocus()) {
    button->SetDefault(true);
    button->SetFocus();
  }
  SetTopMost(true);
}

void FrmMessageBox::Answer(const ui::CommandButton& button) {
  const std::string& tag = button.Tag();
  int code = 0;
  // A tag that does not parse leaves code at 0, the same code as closing the box without an
  // answer.
  std::from_chars(tag.data(), tag.data() + tag.size(), code);
  SetReturnCode(code);
  // Unloading closes the box, letting Initialize go on past ShowModal.
  Unload();
}

void FrmMessageBox::Record(std::string_view text, int options) const {
  // The title is read back from the form's caption, which Initialize set.
  ui::RecordEvent(ui::transcript_kind::kMessageBox, {{"number", string_number_},
                                                     {"text", text},
                                                     {"options", options},
                                                     {"title", Caption()},
                                                     {"answer", ReturnCode()}});
}

}  // namespace kenvar::i18n
