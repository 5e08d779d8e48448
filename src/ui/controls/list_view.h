#pragma once
// ListView: a list of keyed items, shown as icons or as a report with column
// headers. Items are found by key in constant time and inserted at a
// position in logarithmic time (ListItemSequence). Sorted lists keep new
// items in order (SortKey: 0 the text, n sub-item n; SortOrder 0 ascending,
// 1 descending; compared without regard to case). Selection is single;
// ItemClick and ColumnClick come from the operator only.
//
// Rows may come from a ListRowSource: the list keeps only their numbers,
// reads their texts when they are read (RowText, RowLook, a sort) and makes
// a row's item when code asks for it (Item, a click); from then on the item
// is the row, as any other.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ui/control.h"
#include "ui/controls/list_item.h"
#include "ui/controls/list_item_sequence.h"
#include "ui/controls/list_row_source.h"

namespace kenvar::ui {

class ImageList;

namespace list_view_style {
constexpr int kIcon = 0;
constexpr int kSmallIcon = 1;
constexpr int kList = 2;
constexpr int kReport = 3;
}  // namespace list_view_style

// How a row looks besides its texts.
struct ListRowLook {
  std::string small_icon;
  Color fore_color = colors::kWindowText;
  bool ghosted = false;
};

struct ColumnHeader {
  std::string key;
  std::string text;
  int width = 1440;  // twips
  int alignment = 0;
};

class ListView : public Control {
 public:
  // SetColumnWidthPixels: fill the rest of the list's width with the column.
  static constexpr int kAutoSizeUseHeader = -2;

  ListView(Form& form, std::string name, int index);
  ~ListView() override;

  // Column headers, 1-based.
  ColumnHeader& AddColumn(std::string key, std::string text, int width = 1440, int alignment = 0);
  int ColumnCount() const;
  const ColumnHeader& Column(int index) const;
  void SetColumnText(int index, std::string text);
  void SetColumnWidth(int index, int twips);
  void SetColumnWidthPixels(int index, int pixels);
  void ClearColumns();

  // Items, 1-based. Add at `index` (0 appends); keys are unique (35602) and
  // not numbers (35603); an empty key is allowed.
  ListItem& Add(int index, std::string key, std::string text, std::string icon = {},
                std::string small_icon = {});
  // Appends `count` items without keys, row(0) .. row(count - 1) giving each
  // its text and sub-items, and announces them with a single change: a
  // front end redraws a long list once, not once a row. A sorted list takes
  // each row in its place by its own texts, after the items that sort equal.
  void AddRows(int count, const std::function<ListRow(int)>& row);
  // Appends the source's rows in the same way, without making their items
  // (see above). The list keeps the source until Clear.
  void AddRows(std::shared_ptr<const ListRowSource> source);
  int Count() const;
  // The item of row `index`; a row of a source gets its item now.
  ListItem& Item(int index) const;
  // Row `index`'s cell `column` (0 the item's text, n sub-item n) and look,
  // read without making an item of a source's row: a reader of every row
  // (a desktop's model, a search, a printout) costs no memory.
  std::string RowText(int index, int column) const;
  ListRowLook RowLook(int index) const;
  ListItem& Item(const std::string& key) const;
  // nullptr when no item has that key.
  ListItem* Find(const std::string& key) const;
  void Remove(int index);
  void Remove(const std::string& key);
  void Clear();

  ListItem* SelectedItem() const;
  // nullptr clears the selection.
  void SetSelectedItem(ListItem* item);

  int View() const;
  void SetView(int view);
  bool Sorted() const;
  void SetSorted(bool sorted);
  int SortKey() const;
  void SetSortKey(int column);
  int SortOrder() const;
  void SetSortOrder(int order);
  bool HideSelection() const { return hide_selection_; }
  void SetHideSelection(bool on) { Assign(hide_selection_, on, "HideSelection"); }
  bool FullRowSelect() const { return full_row_select_; }
  void SetFullRowSelect(bool on) { Assign(full_row_select_, on, "FullRowSelect"); }
  ImageList* Icons() const { return icons_; }
  void SetIcons(ImageList* images);
  ImageList* SmallIcons() const { return small_icons_; }
  void SetSmallIcons(ImageList* images);
  // 1-based index of the first visible row; rows that fit in the height.
  int TopIndex() const { return top_index_; }
  int VisibleRows() const;

  // The operator clicks an item (MouseDown, focus, select, ItemClick,
  // MouseUp, Click) or a column header (ColumnClick).
  void OperatorClickItem(ListItem& item);
  void OperatorClickColumn(int index);
  // The operator scrolled the list so that row `top_index` (1-based, kept
  // within the items) is the first one shown.
  void OperatorScrollTo(int top_index);

  std::function<void(ListItem& item)> on_item_click;
  std::function<void(ColumnHeader& column)> on_column_click;

  bool TakesFocus() const override { return true; }

 private:
  friend class ListItem;

  void ItemChanged(const ListItem& item);
  void EnsureVisible(const ListItem& item);
  int SortedPosition(const ListItem& item) const;
  void Sort();
  void AppendedRows();
  void RequireColumn(int index) const;
  void RequireRow(int index) const;
  const ListSlot& SlotOf(int index) const;
  std::string SlotText(const ListSlot& slot, int column) const;
  void RemoveAt(int position);
  // The one copy of an icon's key the items naming it share; null for "".
  const std::string* IconKey(std::string key);

  // The key index holds the items themselves, found by their own keys (a
  // key is not kept twice); an item leaves it before it is destroyed.
  static std::string_view KeyOf(std::string_view key) { return key; }
  static std::string_view KeyOf(const ListItem* item) { return item->Key(); }
  struct ItemKeyHash {
    using is_transparent = void;
    template <typename KeyOrItem>
    std::size_t operator()(const KeyOrItem& k) const noexcept {
      return std::hash<std::string_view>{}(KeyOf(k));
    }
  };
  struct ItemKeyEqual {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const noexcept {
      return KeyOf(a) == KeyOf(b);
    }
  };

  std::vector<ColumnHeader> columns_;
  // Before the items, which refer to them; images are few, so kept until the
  // list goes.
  std::unordered_set<std::string> icon_keys_;
  // Mutable: a source's row gets its item when it is first asked for.
  mutable ListItemSequence items_;
  std::vector<std::shared_ptr<const ListRowSource>> sources_;
  std::unordered_set<ListItem*, ItemKeyHash, ItemKeyEqual> by_key_;
  ListItem* selected_ = nullptr;
  int view_ = list_view_style::kIcon;
  bool sorted_ = false;
  int sort_key_ = 0;
  int sort_order_ = 0;
  bool hide_selection_ = true;
  bool full_row_select_ = false;
  ImageList* icons_ = nullptr;
  ImageList* small_icons_ = nullptr;
  int top_index_ = 1;
};

}  // namespace kenvar::ui
