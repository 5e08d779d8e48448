/*
 * Implements one ListView row. Most setters return early when the value is unchanged and otherwise
 * call Changed, which reports the item to its owning ListView; SetTag never reports. Icon keys
 * come interned from ListView::IconKey, a tag takes heap storage only while it is set, and
 * selection and position are asked of the owner rather than stored on the item.
 */
#include "ui/controls/list_item.h"

#include <utility>

#include "ui/controls/list_view.h"

namespace kenvar::ui {
namespace {

// A shared empty string, so getters can return a reference when a value is unset.
const std::string kEmpty;

}  // namespace

ListItem::ListItem(ListView& owner, std::string key, std::string text)
    : owner_(&owner), text_(std::move(text)), key_(std::move(key)) {}

ListItem::ListItem(ListView& owner, ListRow row)
    : owner_(&owner),
      text_(std::move(row.text)),
      sub_items_(std::move(row.sub_items)),
      fore_color_(row.fore_color) {}

const std::string& ListItem::Icon() const {
  return icon_ != nullptr ? *icon_ : kEmpty;
}

const std::string& ListItem::SmallIcon() const {
  return small_icon_ != nullptr ? *small_icon_ : kEmpty;
}

const std::string& ListItem::Tag() const {
  return tag_ ? *tag_ : kEmpty;
}

void ListItem::Changed() {
  owner_->ItemChanged(*this);
}

void ListItem::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

const std::string& ListItem::SubItem(int column) const {
  // Columns outside 1 to size give "" rather than an error.
  if (column < 1 || column > static_cast<int>(sub_items_.size())) return kEmpty;
  return sub_items_[static_cast<std::size_t>(column - 1)];
}

void ListItem::SetSubItem(int column, std::string text) {
  // Columns below 1 are ignored, since column 0 is the item's text rather than a sub-item.
  if (column < 1) return;
  // Pads with empty strings: setting column 3 on an item with one sub-item makes the size 3,
  // leaving column 2 empty.
  if (static_cast<int>(sub_items_.size()) < column)
    sub_items_.resize(static_cast<std::size_t>(column));
  sub_items_[static_cast<std::size_t>(column - 1)] = std::move(text);
  Changed();
}

void ListItem::SetIcon(std::string key) {
  // The new key is compared with the current one, so setting an empty key while none is set does
  // nothing.
  if (key == Icon()) return;
  icon_ = owner_->IconKey(std::move(key));
  Changed();
}

void ListItem::SetSmallIcon(std::string key) {
  if (key == SmallIcon()) return;
  small_icon_ = owner_->IconKey(std::move(key));
  Changed();
}

void ListItem::SetTag(std::string tag) {
  if (tag == Tag()) return;
  // An empty tag frees the string, so an unset tag stays a null pointer.
  if (tag.empty()) {
    tag_.reset();
  } else {
    tag_ = std::make_unique<std::string>(std::move(tag));
  }
}

Color ListItem::ForeColor() const {
  return fore_color_;
}

void ListItem::SetForeColor(Color color) {
  if (color == fore_color_) return;
  fore_color_ = color;
  Changed();
}

void ListItem::SetGhosted(bool ghosted) {
  if (ghosted == ghosted_) return;
  ghosted_ = ghosted;
  Changed();
}

bool ListItem::Selected() const {
  return owner_->SelectedItem() == this;
}

void ListItem::SetSelected(bool selected) {
  if (selected) {
    owner_->SetSelectedItem(this);
  } else if (Selected()) {
    owner_->SetSelectedItem(nullptr);
  }
}

int ListItem::Index() const {
  // PositionOf is 0-based, and the +1 makes Index 1-based.
  return owner_->items_.PositionOf(this) + 1;
}

void ListItem::EnsureVisible() {
  owner_->EnsureVisible(*this);
}

}  // namespace kenvar::ui
