/*
 * Implements the list API shared by list-style controls over a ListItems store, checking indexes
 * with RaiseUiError and reporting "List" or "ListIndex" changes. SetListIndex is the path that
 * sets a selection: it calls SelectionChanged, then NotifyChanged, then Click. OperatorChoose
 * mimics an operator's pick: it checks that the control can be operated, focuses it, lets the
 * subclass open its list, and then selects the item.
 */
#include "ui/controls/list_control.h"

#include <utility>

#include "ui/control_error.h"
#include "ui/form.h"

namespace kenvar::ui {

ListControl::ListControl(Form& form, ControlKind kind, std::string name, int index)
    : Control(form, kind, std::move(name), index) {
  InitBackColor(colors::kWindowBackground);
}

void ListControl::RequireIndex(int index) const {
  // Out-of-range property indexes give kInvalidPropertyIndex, unlike the kInvalidCall given by
  // AddItem and RemoveItem.
  if (!items_.Valid(index)) RaiseUiError(error_number::kInvalidPropertyIndex, DisplayName());
}

int ListControl::ListCount() const {
  Touch();
  return items_.Count();
}

const std::string& ListControl::List(int index) const {
  Touch();
  RequireIndex(index);
  return items_.Text(index);
}

void ListControl::SetList(int index, std::string text) {
  Touch();
  RequireIndex(index);
  items_.SetText(index, std::move(text));
  NotifyChanged("List");
}

long ListControl::ItemData(int index) const {
  Touch();
  RequireIndex(index);
  return items_.Data(index);
}

void ListControl::SetItemData(int index, long data) {
  Touch();
  RequireIndex(index);
  // Item data changes are not reported through NotifyChanged.
  items_.SetData(index, data);
}

int ListControl::NewIndex() const {
  Touch();
  return items_.new_index;
}

int ListControl::ListIndex() const {
  Touch();
  return items_.selected;
}

void ListControl::SetListIndex(int index) {
  Touch();
  // -1 clears the selection; anything below -1 or past the last item is rejected.
  if (index < -1 || index >= items_.Count()) {
    RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  }
  // Setting the current index again fires neither SelectionChanged nor Click.
  if (index == items_.selected) return;
  items_.selected = index;
  SelectionChanged();
  NotifyChanged("ListIndex");
  RaiseClick();
}

void ListControl::AddItem(std::string text, int index) {
  Touch();
  // An index equal to Count() is allowed and appends, as -1 does.
  if (index < -1 || index > items_.Count()) RaiseUiError(error_number::kInvalidCall, DisplayName());
  items_.Add(std::move(text), index);
  NotifyChanged("List");
}

void ListControl::RemoveItem(int index) {
  Touch();
  if (!items_.Valid(index)) RaiseUiError(error_number::kInvalidCall, DisplayName());
  // This is captured before removal, because ListItems::Remove resets selected to -1 when it
  // removes the selected item.
  const bool was_selected = items_.selected == index;
  items_.Remove(index);
  // Only losing the selected item counts as a selection change; removing an earlier item shifts
  // the index without a notice.
  if (was_selected) SelectionChanged();
  NotifyChanged("List");
}

void ListControl::Clear() {
  Touch();
  items_.Clear();
  // This is called even when nothing was selected.
  SelectionChanged();
  NotifyChanged("List");
}

void ListControl::OperatorChoose(int index) {
  RequireOperable();
  RequireIndex(index);
  // The result is held for the rest of the call, across the focus change and any Click handlers.
  auto keep = KeepFormAlive();
  if (CanReceiveFocus() && !HasFocus()) SetFocus();
  OperatorOpensList();
  if (index == items_.selected) {
    RaiseClick();  // picking the selected entry again still clicks
  } else {
    SetListIndex(index);
  }
}

void ListControl::OperatorChoose(const std::string& text) {
  Touch();
  // The match ignores case; when several items share the same text, the first one is chosen.
  const int index = items_.FindNoCase(text);
  if (index < 0) {
    RaiseUiError(error_number::kInvalidPropertyValue, DisplayName(),
                 DisplayName() + " has no item \"" + text + "\"");
  }
  OperatorChoose(index);
}

}  // namespace kenvar::ui
