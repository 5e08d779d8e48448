#include "ui/controls/list_item.h"

#include <utility>

#include "ui/controls/list_view.h"

namespace kenvar::ui {
namespace {

const std::string kEmpty;

}  // namespace

ListItem::ListItem(ListView& owner, std::string key, std::string text)
    : owner_(&owner), text_(std::move(text)) {
  if (!key.empty()) MutableExtras().key = std::move(key);
}

ListItem::ListItem(ListView& owner, ListRow row)
    : owner_(&owner),
      text_(std::move(row.text)),
      sub_items_(std::move(row.sub_items)),
      fore_color_(row.fore_color) {}

ListItem::Extras& ListItem::MutableExtras() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

const std::string& ListItem::Key() const {
  return extras_ ? extras_->key : kEmpty;
}

const std::string& ListItem::Icon() const {
  return extras_ ? extras_->icon : kEmpty;
}

const std::string& ListItem::SmallIcon() const {
  return extras_ ? extras_->small_icon : kEmpty;
}

const std::string& ListItem::Tag() const {
  return extras_ ? extras_->tag : kEmpty;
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
  if (column < 1 || column > static_cast<int>(sub_items_.size())) return kEmpty;
  return sub_items_[static_cast<std::size_t>(column - 1)];
}

void ListItem::SetSubItem(int column, std::string text) {
  if (column < 1) return;
  if (static_cast<int>(sub_items_.size()) < column)
    sub_items_.resize(static_cast<std::size_t>(column));
  sub_items_[static_cast<std::size_t>(column - 1)] = std::move(text);
  Changed();
}

void ListItem::SetIcon(std::string key) {
  if (key == Icon()) return;
  MutableExtras().icon = std::move(key);
  Changed();
}

void ListItem::SetSmallIcon(std::string key) {
  if (key == SmallIcon()) return;
  MutableExtras().small_icon = std::move(key);
  Changed();
}

void ListItem::SetTag(std::string tag) {
  if (tag == Tag()) return;
  MutableExtras().tag = std::move(tag);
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
  return owner_->items_.PositionOf(this) + 1;
}

void ListItem::EnsureVisible() {
  owner_->EnsureVisible(*this);
}

}  // namespace kenvar::ui
