/*
 * Holds the process-wide system font names in a function-local slot and applies them to forms,
 * places and raises windows, and helps number fields and the enabled look of fields.
 * ApplyDialogFont walks the form's controls, skipping kinds that draw no text, and raises small
 * sizes to a locale minimum. PostButtonClick queues a task on the event loop that finds the button
 * again by name and index when it runs. FilterNumericKey judges a typed key against the text that
 * would remain once the selection is replaced.
 */
#include "ui/dialog_services.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/error.h"
#include "platform/number_locale.h"
#include "ui/beep.h"
#include "ui/colors.h"
#include "ui/controls/command_button.h"
#include "ui/controls/list_view.h"
#include "ui/controls/text_box.h"
#include "ui/event_loop.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace kenvar::ui {
namespace {

SystemFonts& FontsSlot() {
  // Built on first use; SetSystemFonts replaces it for every later caller.
  static SystemFonts fonts;
  return fonts;
}

// Timers, image lists and lines draw no text: their font is not theirs to change.
bool HasFont(const Control& control) {
  switch (control.Kind()) {
    case ControlKind::kTimer:
    case ControlKind::kImageList:
    case ControlKind::kLine:
      return false;
    default:
      return true;
  }
}

// Chinese, Japanese and Korean glyphs are unreadable below 9 points.
double MinimumFontSize(double size, long locale_id) {
  // Example: a 7.5-point font becomes 9 under the listed locales and 8 elsewhere; 10 points stays
  // 10.
  switch (locale_id) {
    case 1028:
    case 1041:
    case 1042:
    case 2052:
      return size < 9 ? 9 : size;
    default:
      return size <= 8 ? 8 : size;
  }
}

// What remains of the text when the selection is replaced by the typed key.
std::string TextOutsideSelection(const TextBox& box) {
  const std::string& text = box.Text();
  // Both are clamped, so a selection past the end of the text cannot make substr throw.
  const auto start = std::min(static_cast<std::size_t>(box.SelStart()), text.size());
  const auto length = std::min(static_cast<std::size_t>(box.SelLength()), text.size() - start);
  // Example: text "-12.5" with "2." selected (start 2, length 2) leaves "-15".
  return text.substr(0, start) + text.substr(start + length);
}

bool Contains(const std::string& text, int key) {
  return text.find(static_cast<char>(key)) != std::string::npos;
}

bool KeepsNumericKey(int key, const TextBox& box, bool allow_negative, bool allow_decimal) {
  if (key >= '0' && key <= '9') return true;
  if (key == '-') {
    // "-" passes only with the caret or selection at the start: with text "-5" and the leading "-"
    // selected it passes, with the caret at 0 and nothing selected it is refused.
    return allow_negative && box.SelStart() == 0 && !Contains(TextOutsideSelection(box), '-');
  }
  // Read as unsigned char so the separator compares as a non-negative code like the key.
  const int separator = static_cast<unsigned char>(platform::DecimalSeparator());
  if (key == separator) {
    return allow_decimal && !Contains(TextOutsideSelection(box), separator);
  }
  return key == key::kBack;
}

}  // namespace

const SystemFonts& CurrentSystemFonts() {
  return FontsSlot();
}

void SetSystemFonts(SystemFonts fonts) {
  FontsSlot() = std::move(fonts);
}

void ApplyDialogFont(Form& form) {
  const std::string& face = CurrentSystemFonts().gui;
  ui::Font form_font = form.Font();
  form_font.name = face;
  // The form gets only the face; the locale minimum applies just to its controls.
  form.SetFont(form_font);
  const long locale_id = platform::UserLocaleId();
  for (Control* control : form.Controls()) {
    if (!HasFont(*control)) continue;
    ui::Font font = control->Font();
    font.name = face;
    font.size = MinimumFontSize(font.size, locale_id);
    control->SetFont(font);
  }
}

void ApplyFixedFont(Form& form, ListView& list_view) {
  const std::string& face = CurrentSystemFonts().fixed;
  ui::Font form_font = form.Font();
  form_font.name = face;
  form.SetFont(form_font);
  list_view.SetFontName(face);
}

void CenterForm(Form& form) {
  // Integer halves of the leftover space; a form larger than the screen gets negative coordinates.
  form.Move((Screen().Width() - form.Width()) / 2, (Screen().Height() - form.Height()) / 2);
}

int BringWindowToTop(Form& form) {
  if (!form.IsLoaded()) return 0;
  form.ZOrder(0);
  // Setting topmost and clearing it again lifts the window above all others and leaves it
  // non-topmost.
  form.SetTopMost(true);
  form.SetTopMost(false);
  if (!form.Visible()) form.Show();
  return 1;
}

int PostButtonClick(CommandButton& button) {
  std::weak_ptr<Form> form;
  try {
    // Parent() may throw Error once the form no longer exists; that gives -1, as does an expired
    // form below.
    form = button.Parent().weak_from_this();
  } catch (const Error&) {
    return -1;  // the form no longer exists
  }
  if (form.expired()) return -1;
  // The task captures a weak form plus the button's name and index, not the button, so the button
  // is looked up again when it runs; a missing control or one that is not a CommandButton is
  // skipped.
  Loop().Post([weak = std::move(form), name = button.Name(), index = button.Index()] {
    const std::shared_ptr<Form> target = weak.lock();
    if (!target || !target->IsLoaded()) return;
    // A posted command message clicks a hidden or disabled button too.
    auto* found = dynamic_cast<CommandButton*>(target->FindControl(name, index));
    if (found != nullptr) found->Press();
  });
  return 1;
}

void SelectAllText(TextBox& box, bool all) {
  // Setting the start first collapses the selection at 0, so the length then counts from the start
  // of the text.
  box.SetSelStart(0);
  box.SetSelLength(all ? static_cast<int>(box.Text().size()) : 0);
}

void FilterNumericKey(int& key, const TextBox& box, bool allow_negative, bool allow_decimal) {
  if (KeepsNumericKey(key, box, allow_negative, allow_decimal)) return;
  // A key of 0 is what KeyPress takes as discarded.
  key = 0;
  Beep();
}

void EnableControl(Control* control, bool enabled) {
  if (control == nullptr) return;
  control->SetEnabled(enabled);
  // The back colour follows the state, so a disabled field shows the button face.
  control->SetBackColor(enabled ? colors::kWindowBackground : colors::kButtonFace);
}

}  // namespace kenvar::ui
