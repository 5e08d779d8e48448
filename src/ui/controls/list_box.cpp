/*
 * Gives ListBox its default size and builds Text and Selected on the single ListIndex kept by
 * ListControl, so at most one item is ever selected.
 */
#include "ui/controls/list_box.h"

#include <utility>

namespace kenvar::ui {

ListBox::ListBox(Form& form, std::string name, int index)
    : ListControl(form, ControlKind::kListBox, std::move(name), index) {
  InitSize(1215, 1035);
}

std::string ListBox::Text() const {
  const int selected = ListIndex();
  // With no selection (-1), Text is an empty string.
  return selected < 0 ? std::string() : List(selected);
}

bool ListBox::Selected(int index) const {
  RequireIndex(index);
  return ListIndex() == index;
}

// A single-selection list: selecting an item moves the selection there.
void ListBox::SetSelected(int index, bool selected) {
  RequireIndex(index);
  if (selected) {
    SetListIndex(index);
  } else if (ListIndex() == index) {
    SetListIndex(-1);
  }
}

}  // namespace kenvar::ui
