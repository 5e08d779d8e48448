#pragma once
// ListItem: one row of a ListView — key, text, sub-items, icons, tag,
// selection and ghosting. Its Index is 1-based and found without scanning the
// list (see ListItemSequence).

#include <memory>
#include <string>
#include <vector>

namespace kenvar::ui {

class ListView;

class ListItem {
 public:
  ListItem(ListView& owner, std::string key, std::string text);

  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // Sub-item `column` (1-based, the second column onwards); "" when unset.
  const std::string& SubItem(int column) const;
  void SetSubItem(int column, std::string text);
  // Column 0 is the item's text.
  const std::string& ColumnText(int column) const { return column == 0 ? text_ : SubItem(column); }
  const std::string& Icon() const { return icon_; }
  void SetIcon(std::string key);
  const std::string& SmallIcon() const { return small_icon_; }
  void SetSmallIcon(std::string key);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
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
  std::string key_;
  std::string text_;
  std::vector<std::string> sub_items_;
  std::string icon_;
  std::string small_icon_;
  std::string tag_;
  bool ghosted_ = false;
  void* chunk_ = nullptr;  // owned by ListItemSequence
};

}  // namespace kenvar::ui
