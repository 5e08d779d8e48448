/*
 * Carries out the operator script's acts on the forms. Each act finds the form by name and checks
 * with CannotAct that the operator could reach the target. It then calls the control's operator
 * entry point and returns an empty string on success, or a readable reason when the act is
 * refused. Property reads the form's own Caption, Visible, Enabled and Loaded, and hands control
 * properties to ControlProperty. The two file dialog calls pass through to the free functions of
 * the same names.
 */
#include "ui/forms_operator_target.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/error.h"
#include "platform/text_util.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/file_chooser.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_view.h"
#include "ui/controls/option_button.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/text_box.h"
#include "ui/controls/toolbar.h"
#include "ui/event_loop.h"
#include "ui/form.h"
#include "ui/forms_registry.h"
#include "ui/keys.h"

namespace kenvar::ui {
namespace {

// Resolves the form through FindForm and then the control; nullptr when either is missing, so the
// acts dereference the result only after CannotAct has found the control.
Control* FindControl(const ControlRef& ref) {
  Form* form = FormsOperatorTarget::FindForm(ref.form);
  return form == nullptr ? nullptr : form->FindControl(ref.control, ref.index);
}

std::string NoSuch(const ControlRef& ref) {
  return ref.Describe() + " does not exist";
}

template <class T>
T* As(Control* control) {
  return dynamic_cast<T*>(control);
}

// Compares case-insensitively in list order and returns the first match's index, or -1; for
// example "apple" finds an entry "Apple" at index 2.
int FindItem(const ListControl& list, const std::string& text) {
  for (int i = 0; i < list.ListCount(); ++i) {
    if (platform::EqualsIgnoreCase(list.List(i), text)) return i;
  }
  return -1;
}

}  // namespace

// Walks the registry from the newest form back, so among several visible forms of one name the
// last registered wins. With none visible it falls back to Forms().Find, which prefers a loaded
// form but may return an unloaded one or nullptr.
Form* FormsOperatorTarget::FindForm(const std::string& name) {
  const auto& forms = Forms().All();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    if ((*it)->Visible() && platform::EqualsIgnoreCase((*it)->Name(), name)) return *it;
  }
  return Forms().Find(name);
}

// The checks run from the form inward: it must exist, be loaded and visible, be enabled and not
// sit behind another form's modal wait. An empty control name stops there, so form-level acts need
// only these checks. Otherwise the control must exist and be effectively visible and enabled; an
// empty result means the act may go ahead.
std::string FormsOperatorTarget::CannotAct(const ControlRef& ref) {
  Form* form = FindForm(ref.form);
  if (form == nullptr) return "form " + ref.form + " does not exist";
  if (!form->IsLoaded() || !form->Visible()) return "form " + ref.form + " is not showing";
  if (!form->Enabled()) return "form " + ref.form + " is disabled";
  if (form->IsBlockedByModal()) return "form " + ref.form + " is behind a modal window";
  if (ref.control.empty()) return {};
  Control* control = form->FindControl(ref.control, ref.index);
  if (control == nullptr) return NoSuch(ref);
  const std::string where = control->DisplayName() + " on " + form->Name();
  if (!control->EffectivelyVisible()) return where + " is hidden";
  if (!control->EffectivelyEnabled()) return where + " is disabled";
  return {};
}

// Each act first checks what the operator can see (and answers why not);
// what the handlers then raise is theirs and goes to the loop's error hook.
std::string FormsOperatorTarget::Click(const ControlRef& ref) {
  if (std::string why = CannotAct(ref); !why.empty()) return why;
  // The form checks passed, but a click needs a named control.
  if (ref.control.empty()) return "can't click form " + ref.form + " itself";
  // Not null here: CannotAct returns empty for a named control only after finding it.
  FindControl(ref)->OperatorClick();
  return {};
}

std::string FormsOperatorTarget::PressKey(const ControlRef& ref, int key) {
  if (std::string why = CannotAct(ref); !why.empty()) return why;
  Form* form = FindForm(ref.form);
  // With a control named, the key must reach that control, so focus moves there first. With no
  // control named, the key goes to whichever control already holds the form's focus.
  Control* control = ref.control.empty() ? nullptr : FindControl(ref);
  if (control != nullptr && !control->HasFocus()) {
    if (!control->CanReceiveFocus()) return ref.Describe() + " can't take the focus";
    control->SetFocus();
  }
  form->OperatorChar(key);
  return {};
}

std::string FormsOperatorTarget::SetText(const ControlRef& ref, const std::string& text) {
  if (std::string why = CannotAct(ref); !why.empty()) return why;
  Control* control = FindControl(ref);
  // Text boxes take any text. A combo box in drop-down-list style takes only text that matches one
  // of its items, compared case-insensitively.
  if (auto* box = As<TextBox>(control)) {
    box->SetText(text);
    return {};
  }
  auto* combo = As<ComboBox>(control);
  if (combo == nullptr) return ref.Describe() + " takes no text";
  if (combo->Style() == combo_style::kDropDownList && FindItem(*combo, text) < 0) {
    return ref.Describe() + " has no item \"" + text + "\"";
  }
  combo->SetText(text);
  return {};
}

std::string FormsOperatorTarget::SetValue(const ControlRef& ref, int value) {
  if (std::string why = CannotAct(ref); !why.empty()) return why;
  Control* control = FindControl(ref);
  if (auto* check = As<CheckBox>(control)) {
    // Only 0, 1 and 2 are accepted; anything else is refused before the control sees it.
    if (value < 0 || value > 2) return "a check box's value is 0, 1 or 2";
    check->SetValue(value);
  } else if (auto* option = As<OptionButton>(control)) {
    // Any nonzero value selects the option; zero passes false.
    option->SetValue(value != 0);
  } else if (auto* bar = As<ScrollBar>(control)) {
    // Min and Max are ordered first, so reversed bounds still work: with Min 100 and Max 0, values
    // from 0 to 100 are accepted.
    if (value < std::min(bar->Min(), bar->Max()) || value > std::max(bar->Min(), bar->Max())) {
      return ref.Describe() + " can't take the value " + std::to_string(value);
    }
    bar->SetValue(value);
  } else {
    return ref.Describe() + " takes no value";
  }
  return {};
}

std::string FormsOperatorTarget::ChooseItem(const ControlRef& ref, const ItemChoice& item) {
  if (std::string why = CannotAct(ref); !why.empty()) return why;
  Control* control = FindControl(ref);
  // Built once for both branches. An index choice names the number and a text choice names the
  // text.
  const std::string missing = ref.Describe() + " has no item \"" +
                              (item.index >= 0 ? std::to_string(item.index) : item.text) + "\"";
  if (auto* list = As<ListControl>(control)) {
    // A non-negative item.index selects by position, counted from 0. Otherwise the text lookup's
    // -1 fails the range check below.
    const int index = item.index >= 0 ? item.index : FindItem(*list, item.text);
    if (index < 0 || index >= list->ListCount()) return missing;
    list->OperatorChoose(index);
    return {};
  }
  auto* view = As<ListView>(control);
  if (view == nullptr) return ref.Describe() + " has no items";
  // By its text, read without making an item of every row passed over.
  for (int i = 1; i <= view->Count(); ++i) {
    if (item.index >= 0 ? i == item.index + 1
                        : platform::EqualsIgnoreCase(view->RowText(i, 0), item.text)) {
      view->OperatorClickItem(view->Item(i));
      return {};
    }
  }
  return missing;
}

std::string FormsOperatorTarget::ClickButton(const ControlRef& ref, const std::string& key) {
  if (std::string why = CannotAct(ref); !why.empty()) return why;
  Control* control = FindControl(ref);
  if (auto* bar = As<Toolbar>(control)) {
    const int index = bar->FindButton(key);
    // FindButton returns 0 when there is no button with that key.
    if (index == 0) return ref.Describe() + " has no button " + key;
    const ToolbarButton& button = bar->Button(index);
    // Disabled or hidden toolbar buttons are refused. Tabs get no such check below; only their
    // existence is tested.
    if (!button.enabled || !button.visible) {
      return "button " + key + " of " + ref.Describe() + " is disabled or hidden";
    }
    bar->OperatorClickButton(key);
    return {};
  }
  auto* tabs = As<TabStrip>(control);
  if (tabs == nullptr) return ref.Describe() + " has no buttons";
  if (tabs->FindTab(key) == 0) return ref.Describe() + " has no tab " + key;
  tabs->OperatorClickTab(key);
  return {};
}

std::string FormsOperatorTarget::CloseForm(const std::string& name) {
  // A ref with only the form name, so only the form-level checks apply.
  if (std::string why = CannotAct(ControlRef(name)); !why.empty()) return why;
  Form* form = FindForm(name);
  if (!form->ControlBox()) return "form " + name + " has no close box";
  form->OperatorCloseBox();
  return {};
}

bool FormsOperatorTarget::FileDialogShowing() {
  return ui::FileDialogShowing();
}

std::string FormsOperatorTarget::AnswerFileDialog(const std::optional<std::string>& path) {
  return ui::AnswerFileDialog(path);
}

std::optional<std::string> FormsOperatorTarget::Property(const ControlRef& ref,
                                                         const std::string& name) {
  // Reads skip CannotAct, so they also answer for hidden, disabled or unloaded forms, as long as
  // FindForm finds one.
  Form* form = FindForm(ref.form);
  if (form == nullptr) return std::nullopt;
  if (ref.control.empty()) {
    // Names are compared case-insensitively and booleans come back as "True"/"False". Any other
    // form property name gives nullopt.
    if (platform::EqualsIgnoreCase(name, "Caption")) return form->Caption();
    if (platform::EqualsIgnoreCase(name, "Visible")) return form->Visible() ? "True" : "False";
    if (platform::EqualsIgnoreCase(name, "Enabled")) return form->Enabled() ? "True" : "False";
    if (platform::EqualsIgnoreCase(name, "Loaded")) return form->IsLoaded() ? "True" : "False";
    return std::nullopt;
  }
  const Control* control = form->FindControl(ref.control, ref.index);
  if (control == nullptr) return std::nullopt;
  return ControlProperty(*control, name);
}

}  // namespace kenvar::ui
