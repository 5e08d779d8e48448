#pragma once
// ListItem: one row of a ListView — key, text, sub-items, icons, tag,
// text colour, selection and ghosting. Its Index is 1-based and found without scanning the
// list (see ListItemSequence).

#include <memory>
#include <string>
#include <vector>

#include "ui/colors.h"
#include "ui/controls/list_row_source.h"

namespace kenvar::ui {

class ListView;

class ListItem {
 public:
  ListItem(ListView& owner, std::string key, std::string text);
  // An item without a key holding `row`.
  ListItem(ListView& owner, ListRow row);

  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // Sub-item `column` (1-based, the second column onwards); "" when unset.
  const std::string& SubItem(int column) const;
  void SetSubItem(int column, std::string text);
  // Column 0 is the item's text.
  const std::string& ColumnText(int column) const { return column == 0 ? text_ : SubItem(column); }
  const std::string& Icon() const;
  void SetIcon(std::string key);
  const std::string& SmallIcon() const;
  void SetSmallIcon(std::string key);
  const std::string& Tag() const;
  void SetTag(std::string tag);
  // The row's text colour (the window text unless set).
  Color ForeColor() const;
  void SetForeColor(Color color);
  bool Ghosted() const { return ghosted_; }
  void SetGhosted(bool ghosted);
  bool Selected() const;
  void SetSelected(bool selected);
  int Index() const;
  void EnsureVisible();

 private:
  friend class ListItemSequence;
  friend class ListView;

  void Changed();

  ListView* owner_;
  std::string text_;
  // Set once: the list's key index refers to it.
  std::string key_;
  std::vector<std::string> sub_items_;
  // The icons' keys, shared by every item of the list naming the same image
  // (ListView::IconKey); null while empty.
  const std::string* icon_ = nullptr;
  const std::string* small_icon_ = nullptr;
  std::unique_ptr<std::string> tag_;  // null while empty
  bool ghosted_ = false;
  Color fore_color_ = colors::kWindowText;  // beside the flag: costs no room
  void* chunk_ = nullptr;                   // owned by ListItemSequence
};

}  // namespace kenvar::ui
