#include "ui/forms_operator_target.h"

#include <functional>
#include <utility>

#include "platform/error.h"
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
#include "ui/no_case.h"

namespace kenvar::ui {
namespace {

// Runs an act; a raised error becomes the failure text.
std::string Attempt(const std::function<void()>& act) {
  try {
    act();
  } catch (const StuckRun&) {
    throw;
  } catch (const Error& e) {
    return e.Description();
  }
  return {};
}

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

}  // namespace

Form* FormsOperatorTarget::FindForm(const std::string& name) {
  const auto& forms = Forms().All();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    if ((*it)->Visible() && EqualNoCase((*it)->Name(), name)) return *it;
  }
  return Forms().Find(name);
}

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

std::string FormsOperatorTarget::Click(const ControlRef& ref) {
  Control* control = FindControl(ref);
  if (control == nullptr) return NoSuch(ref);
  return Attempt([control] { control->OperatorClick(); });
}

std::string FormsOperatorTarget::PressKey(const ControlRef& ref, int key) {
  Form* form = FindForm(ref.form);
  if (form == nullptr) return "form " + ref.form + " does not exist";
  Control* control = ref.control.empty() ? nullptr : form->FindControl(ref.control, ref.index);
  if (!ref.control.empty() && control == nullptr) return NoSuch(ref);
  return Attempt([form, control, key] {
    if (control != nullptr && !control->HasFocus()) {
      control->RequireOperable();
      control->SetFocus();
    }
    form->OperatorChar(key);
  });
}

std::string FormsOperatorTarget::SetText(const ControlRef& ref, const std::string& text) {
  Control* control = FindControl(ref);
  if (control == nullptr) return NoSuch(ref);
  return Attempt([control, &text, &ref] {
    control->RequireOperable();
    if (auto* box = As<TextBox>(control)) return box->SetText(text);
    if (auto* combo = As<ComboBox>(control)) return combo->SetText(text);
    throw Error(5, ref.Describe(), ref.Describe() + " takes no text");
  });
}

std::string FormsOperatorTarget::SetValue(const ControlRef& ref, int value) {
  Control* control = FindControl(ref);
  if (control == nullptr) return NoSuch(ref);
  return Attempt([control, value, &ref] {
    control->RequireOperable();
    if (auto* check = As<CheckBox>(control)) return check->SetValue(value);
    if (auto* option = As<OptionButton>(control)) return option->SetValue(value != 0);
    if (auto* bar = As<ScrollBar>(control)) return bar->SetValue(value);
    if (auto* progress = As<ProgressBar>(control)) return progress->SetValue(value);
    throw Error(5, ref.Describe(), ref.Describe() + " takes no value");
  });
}

std::string FormsOperatorTarget::ChooseItem(const ControlRef& ref, const ItemChoice& item) {
  Control* control = FindControl(ref);
  if (control == nullptr) return NoSuch(ref);
  return Attempt([control, &item, &ref] {
    if (auto* list = As<ListControl>(control)) {
      return item.index >= 0 ? list->OperatorChoose(item.index) : list->OperatorChoose(item.text);
    }
    auto* view = As<ListView>(control);
    if (view == nullptr) throw Error(5, ref.Describe(), ref.Describe() + " has no items");
    for (int i = 1; i <= view->Count(); ++i) {
      ListItem& candidate = view->Item(i);
      if (item.index >= 0 ? i == item.index + 1 : EqualNoCase(candidate.Text(), item.text)) {
        return view->OperatorClickItem(candidate);
      }
    }
    throw Error(5, ref.Describe(), ref.Describe() + " has no item \"" + item.text + "\"");
  });
}

std::string FormsOperatorTarget::ClickButton(const ControlRef& ref, const std::string& key) {
  Control* control = FindControl(ref);
  if (control == nullptr) return NoSuch(ref);
  return Attempt([control, &key, &ref] {
    if (auto* bar = As<Toolbar>(control)) return bar->OperatorClickButton(key);
    if (auto* tabs = As<TabStrip>(control)) return tabs->OperatorClickTab(key);
    throw Error(5, ref.Describe(), ref.Describe() + " has no buttons");
  });
}

std::string FormsOperatorTarget::CloseForm(const std::string& name) {
  Form* form = FindForm(name);
  if (form == nullptr) return "form " + name + " does not exist";
  return Attempt([form] { form->OperatorCloseBox(); });
}

bool FormsOperatorTarget::FileDialogShowing() {
  return ui::FileDialogShowing();
}

std::string FormsOperatorTarget::AnswerFileDialog(const std::optional<std::string>& path) {
  return ui::AnswerFileDialog(path);
}

std::optional<std::string> FormsOperatorTarget::Property(const ControlRef& ref,
                                                         const std::string& name) {
  Form* form = FindForm(ref.form);
  if (form == nullptr) return std::nullopt;
  if (ref.control.empty()) {
    if (EqualNoCase(name, "Caption")) return form->Caption();
    if (EqualNoCase(name, "Visible")) return form->Visible() ? "True" : "False";
    if (EqualNoCase(name, "Enabled")) return form->Enabled() ? "True" : "False";
    if (EqualNoCase(name, "Loaded")) return form->IsLoaded() ? "True" : "False";
    return std::nullopt;
  }
  const Control* control = form->FindControl(ref.control, ref.index);
  if (control == nullptr) return std::nullopt;
  return ControlProperty(*control, name);
}

}  // namespace kenvar::ui
