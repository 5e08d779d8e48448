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

  const std::string& Key() const;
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

  // What most rows of a long list leave empty, kept apart so that such a
  // row costs little memory.
  struct Extras {
    std::string key;
    std::string icon;
    std::string small_icon;
    std::string tag;
  };

  void Changed();
  Extras& MutableExtras();

  ListView* owner_;
  std::string text_;
  std::vector<std::string> sub_items_;
  std::unique_ptr<Extras> extras_;  // null while all are empty
  bool ghosted_ = false;
  Color fore_color_ = colors::kWindowText;  // beside the flag: costs no room
  void* chunk_ = nullptr;                   // owned by ListItemSequence
};

}  // namespace kenvar::ui
