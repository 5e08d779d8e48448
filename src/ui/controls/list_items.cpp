/*
 * Keeps item texts and their data in two parallel vectors of equal length, and shifts selected and
 * new_index to follow insertions and removals.
 */
#include "ui/controls/list_items.h"

#include <algorithm>
#include <cctype>

#include "platform/text_util.h"

namespace kenvar::ui {
void ListItems::SetText(int index, std::string text) {
  texts_.at(static_cast<std::size_t>(index)) = std::move(text);
}

int ListItems::Add(std::string text, int index) {
  // Any index outside 0 to Count appends, including -1.
  if (index < 0 || index > Count()) index = Count();
  texts_.insert(texts_.begin() + index, std::move(text));
  data_.insert(data_.begin() + index, 0);
  // Inserting at or before the selection shifts it up: selected 2 with an insert at 1 gives 3. A
  // selection of -1 never shifts, because index is at least 0 here.
  if (selected >= index) ++selected;
  new_index = index;
  return index;
}

void ListItems::Remove(int index) {
  // There is no bounds check here; ListControl::RemoveItem checks Valid before calling.
  texts_.erase(texts_.begin() + index);
  data_.erase(data_.begin() + index);
  if (selected == index) {
    selected = -1;
  } else if (selected > index) {
    --selected;
  }
  // After a removal, no item counts as newly added.
  new_index = -1;
}

void ListItems::Clear() {
  texts_.clear();
  data_.clear();
  selected = -1;
  new_index = -1;
}

int ListItems::FindNoCase(const std::string& text) const {
  for (int i = 0; i < Count(); ++i) {
    if (platform::EqualsIgnoreCase(texts_[static_cast<std::size_t>(i)], text)) return i;
  }
  return -1;
}

int ListItems::FindExact(const std::string& text) const {
  // Unlike FindNoCase, this match is exact and case-sensitive.
  const auto it = std::find(texts_.begin(), texts_.end(), text);
  return it == texts_.end() ? -1 : static_cast<int>(it - texts_.begin());
}

}  // namespace kenvar::ui
