/*
 * Implements the ListView's columns, items, selection, scrolling and sorting. Each row is a
 * ListSlot in items_: either an owned ListItem, or a source number and row that SlotText and
 * RowLook read through sources_ until Item turns it into an item. by_key_ points at keyed items
 * only, so every path that adds, removes or clears items updates it and selected_ before the items
 * go. Setters go through Assign, which notifies only on a change, and sorted lists keep their
 * order on Add, AddRows and sort property changes.
 */
#include "ui/controls/list_view.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

#include "platform/text_util.h"
#include "ui/control_error.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace kenvar::ui {
namespace {

// True only for a non-empty string of decimal digits: "12" is a number, while "", "-1" and "1a"
// are not, so such keys pass.
bool IsNumber(const std::string& key) {
  return !key.empty() &&
         std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

ListView::ListView(Form& form, std::string name, int index)
    : Control(form, ControlKind::kListView, std::move(name), index) {
  InitSize(3015, 2415);
  InitBackColor(colors::kWindowBackground);
}

ListView::~ListView() = default;

// --- columns -------------------------------------------------------------

void ListView::RequireColumn(int index) const {
  // Columns are 1-based, so an empty list rejects every index.
  if (index < 1 || index > static_cast<int>(columns_.size())) {
    RaiseUiError(error_number::kIndexOutOfBounds, DisplayName());
  }
}

// The returned reference lives in columns_, so a later AddColumn or ClearColumns can move or
// destroy it.
ColumnHeader& ListView::AddColumn(std::string key, std::string text, int width, int alignment) {
  Touch();
  columns_.push_back(ColumnHeader{std::move(key), std::move(text), width, alignment});
  NotifyChanged("ColumnHeaders");
  return columns_.back();
}

int ListView::ColumnCount() const {
  Touch();
  return static_cast<int>(columns_.size());
}

const ColumnHeader& ListView::Column(int index) const {
  Touch();
  RequireColumn(index);
  return columns_[static_cast<std::size_t>(index - 1)];
}

void ListView::SetColumnText(int index, std::string text) {
  RequireColumn(index);
  // Assign notifies under "ColumnHeaders" only when the text actually changes.
  Assign(columns_[static_cast<std::size_t>(index - 1)].text, std::move(text), "ColumnHeaders");
}

void ListView::SetColumnWidth(int index, int twips) {
  RequireColumn(index);
  if (twips < 0) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  Assign(columns_[static_cast<std::size_t>(index - 1)].width, twips, "ColumnHeaders");
}

void ListView::SetColumnWidthPixels(int index, int pixels) {
  RequireColumn(index);
  const int tpp = Screen().TwipsPerPixelX();
  // Any value other than kAutoSizeUseHeader is taken as pixels, so 100 pixels at 15 twips a pixel
  // sets 1500 twips, and a negative result is rejected by SetColumnWidth.
  if (pixels != kAutoSizeUseHeader) return SetColumnWidth(index, pixels * tpp);
  // The column takes what the other columns leave of the client width.
  int others = 0;
  // Sums the other columns' widths in twips.
  for (int i = 1; i <= ColumnCount(); ++i) {
    if (i != index) others += columns_[static_cast<std::size_t>(i - 1)].width;
  }
  const int client = Width() - 4 * tpp;
  const int header = Screen().TextWidth(Font(), columns_[static_cast<std::size_t>(index - 1)].text);
  // For example, Width 6000 and 15 twips a pixel give a client of 5940; with others at 4000 and a
  // header of 600, the column gets max(1940, 780) = 1940. When the others already fill the client,
  // the header plus 12 pixels wins.
  SetColumnWidth(index, std::max(client - others, header + 12 * tpp));
}

void ListView::ClearColumns() {
  Touch();
  // Clearing an empty list notifies nothing.
  if (columns_.empty()) return;
  columns_.clear();
  NotifyChanged("ColumnHeaders");
}

// --- items ---------------------------------------------------------------

ListItem& ListView::Add(int index, std::string key, std::string text, std::string icon,
                        std::string small_icon) {
  Touch();
  // 0 appends, and 1 .. Size inserts before that row; Size + 1 places the item last, as 0 does.
  if (index < 0 || index > items_.Size() + 1) {
    RaiseUiError(error_number::kIndexOutOfBounds, DisplayName());
  }
  // An empty key skips both the number and the uniqueness check, and such an item never enters
  // by_key_.
  if (IsNumber(key)) RaiseUiError(error_number::kInvalidKey, DisplayName());
  if (!key.empty() && by_key_.contains(std::string_view(key))) {
    RaiseUiError(error_number::kKeyNotUnique, DisplayName());
  }
  // The item is made before its position is chosen, because SortedPosition reads its text.
  auto item = std::make_unique<ListItem>(*this, std::move(key), std::move(text));
  item->icon_ = IconKey(std::move(icon));
  item->small_icon_ = IconKey(std::move(small_icon));
  ListItem& ref = *item;
  // A sorted list ignores `index`; otherwise index 3 gives position 2, so the item becomes row 3.
  const int position = sorted_ ? SortedPosition(ref) : (index == 0 ? items_.Size() : index - 1);
  items_.Insert(position, ListSlot{std::move(item)});
  if (!ref.Key().empty()) by_key_.insert(&ref);
  NotifyChanged("ListItems");
  return ref;
}

void ListView::AddRows(int count, const std::function<ListRow(int)>& row) {
  Touch();
  // The items are made now, row(0) first, and have no keys, so by_key_ is left alone.
  items_.Append(count, [&](int i) { return ListSlot{std::make_unique<ListItem>(*this, row(i))}; });
  AppendedRows();
}

void ListView::AddRows(std::shared_ptr<const ListRowSource> source) {
  Touch();
  // A null source changes nothing and notifies nothing.
  if (!source) return;
  // Each slot stores its source's position in sources_; sources_ only grows until Clear, which
  // empties the slots too, so the number stays valid.
  const auto number = static_cast<std::int32_t>(sources_.size());
  const int count = source->RowCount();
  sources_.push_back(std::move(source));
  // RowCount is read once here, and each slot keeps only the source number and the row.
  items_.Append(count, [number](int row) { return ListSlot{nullptr, number, row}; });
  AppendedRows();
}

// Stable: equal items keep their order, new ones after the old, as Add
// places them.
void ListView::AppendedRows() {
  // A sorted list is re-sorted whole; the new rows sit at the end, so the stable sort leaves them
  // after the old rows that sort equal. Sort notifies by itself.
  if (sorted_) return Sort();
  NotifyChanged("ListItems");
}

int ListView::Count() const {
  Touch();
  return items_.Size();
}

void ListView::RequireRow(int index) const {
  // Rows are 1 .. Count.
  if (index < 1 || index > items_.Size()) {
    RaiseUiError(error_number::kIndexOutOfBounds, DisplayName());
  }
}

const ListSlot& ListView::SlotOf(int index) const {
  Touch();
  RequireRow(index);
  return *items_.At(index - 1);
}

std::string ListView::SlotText(const ListSlot& slot, int column) const {
  // Once a row has an item, the item's text is read, not the source's.
  if (slot.item) return slot.item->ColumnText(column);
  return sources_[static_cast<std::size_t>(slot.source)]->Text(slot.row, column);
}

// Const, yet it can fill in the slot: items_ is mutable, and the new ListItem needs a non-const
// owner. The item made from a source row has no key, so it stays out of by_key_.
ListItem& ListView::Item(int index) const {
  const ListSlot& slot = SlotOf(index);
  if (slot.item) return *slot.item;
  const ListRowSource& source = *sources_[static_cast<std::size_t>(slot.source)];
  auto& owner = const_cast<ListView&>(*this);
  return items_.SetItem(index - 1, std::make_unique<ListItem>(owner, source.Row(slot.row)));
}

std::string ListView::RowText(int index, int column) const {
  return SlotText(SlotOf(index), column);
}

// A source row that has no item yet has no small icon and is never ghosted; only its colour comes
// from the source.
ListRowLook ListView::RowLook(int index) const {
  const ListSlot& slot = SlotOf(index);
  if (slot.item) return {slot.item->SmallIcon(), slot.item->ForeColor(), slot.item->Ghosted()};
  return {{}, sources_[static_cast<std::size_t>(slot.source)]->ForeColor(slot.row), false};
}

// The keyed lookup raises instead of returning nullptr as Find does.
ListItem& ListView::Item(const std::string& key) const {
  ListItem* item = Find(key);
  if (item == nullptr) RaiseUiError(error_number::kElementNotFound, DisplayName());
  return *item;
}

ListItem* ListView::Find(const std::string& key) const {
  Touch();
  // Looks up by string_view through the transparent hash, so no item or string is made; only keyed
  // items are in the set, so Find("") returns nullptr.
  const auto it = by_key_.find(std::string_view(key));
  return it == by_key_.end() ? nullptr : *it;
}

void ListView::Remove(int index) {
  Touch();
  RequireRow(index);
  RemoveAt(index - 1);
}

void ListView::Remove(const std::string& key) {
  // Item(key) raises when the key is missing, and Index() is 1-based.
  RemoveAt(Item(key).Index() - 1);
}

void ListView::RemoveAt(int position) {
  // The removed slot holds the item until this function returns, so by_key_ can still hash the
  // item's key while erasing it.
  const ListSlot slot = items_.Remove(position);
  if (slot.item) {
    // Only a slot that has an item can be the selection.
    if (selected_ == slot.item.get()) selected_ = nullptr;
    if (!slot.item->Key().empty()) by_key_.erase(slot.item.get());
  }
  NotifyChanged("ListItems");
}

void ListView::Clear() {
  Touch();
  // The selection and key index are dropped before items_ destroys the items they point at; the
  // sources go too, since no slot refers to them any more.
  selected_ = nullptr;
  by_key_.clear();
  items_.Clear();
  sources_.clear();
  top_index_ = 1;
  NotifyChanged("ListItems");
}

// Items naming the same icon share one string; an unordered_set keeps its elements' addresses
// across rehashing, and inserting a duplicate returns the copy already there.
const std::string* ListView::IconKey(std::string key) {
  if (key.empty()) return nullptr;
  return &*icon_keys_.insert(std::move(key)).first;
}

void ListView::ItemChanged(const ListItem& /*item*/) {
  NotifyChanged("ListItems");
}

// --- selection and scrolling ---------------------------------------------

ListItem* ListView::SelectedItem() const {
  Touch();
  return selected_;
}

void ListView::SetSelectedItem(ListItem* item) {
  Touch();
  // An item of another list is rejected, and nullptr is allowed.
  if (item != nullptr && item->owner_ != this) {
    RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  }
  // Selecting the already selected item notifies nothing.
  if (selected_ == item) return;
  selected_ = item;
  NotifyChanged("SelectedItem");
}

// Rows a page shows, from the heights the screen's metrics give for the
// list's font (a desktop measures its own list widget).
int ListView::VisibleRows() const {
  const ListMetrics list = Screen().Metrics().List(Font());
  // Only the report view has a header row.
  const int header = view_ == list_view_style::kReport ? list.header : 0;
  // For example, Height 2415 at 15 twips a pixel is 161 pixels; less a header of 20 and chrome of
  // 4 leaves 137, and rows of 17 give 8. Both max(1, …) keep the result at least 1 and avoid
  // division by zero.
  const int pixels = Height() / Screen().TwipsPerPixelY() - header - list.chrome;
  return std::max(1, pixels / std::max(1, list.row));
}

void ListView::EnsureVisible(const ListItem& item) {
  const int index = item.Index();
  const int rows = VisibleRows();
  int top = top_index_;
  // An item above the first visible row becomes the top one.
  if (index < top) top = index;
  // With top 1 and 8 rows, item 12 moves top to 5, so rows 5..12 show.
  if (index >= top + rows) top = index - rows + 1;
  Assign(top_index_, top, "TopIndex");
}

// --- view and sorting ----------------------------------------------------

int ListView::View() const {
  Touch();
  return view_;
}

void ListView::SetView(int view) {
  // Views run from kIcon (0) to kReport (3).
  if (view < list_view_style::kIcon || view > list_view_style::kReport) {
    RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  }
  Assign(view_, view, "View");
}

bool ListView::Sorted() const {
  Touch();
  return sorted_;
}

void ListView::SetSorted(bool sorted) {
  // The list sorts only when Sorted turns on; turning it off keeps the current order.
  if (Assign(sorted_, sorted, "Sorted") && sorted) Sort();
}

int ListView::SortKey() const {
  Touch();
  return sort_key_;
}

void ListView::SetSortKey(int column) {
  if (column < 0) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  if (Assign(sort_key_, column, "SortKey") && sorted_) Sort();
}

int ListView::SortOrder() const {
  Touch();
  return sort_order_;
}

void ListView::SetSortOrder(int order) {
  if (order != 0 && order != 1) RaiseUiError(error_number::kInvalidPropertyValue, DisplayName());
  if (Assign(sort_order_, order, "SortOrder") && sorted_) Sort();
}

// After the last item that does not sort after the new one (binary search).
int ListView::SortedPosition(const ListItem& item) const {
  // This is an upper-bound search. With ascending rows "a", "b", "b", "c" and a new "B": mid 2
  // ("b") compares equal, so low becomes 3; mid 3 ("c") sorts after, so high becomes 3. The result
  // is 3, after both b's.
  const std::string& text = item.ColumnText(sort_key_);
  int low = 0;
  int high = items_.Size();
  while (low < high) {
    const int mid = low + (high - low) / 2;
    // SlotText reads source rows without making their items.
    const int order = platform::CompareIgnoreCase(text, SlotText(*items_.At(mid), sort_key_));
    // When descending, the search goes left when the new text sorts after the middle one.
    if (sort_order_ == 0 ? order < 0 : order > 0) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

// Each row's text folded once rather than at every comparison (a report
// sorts 400k rows): the folded texts compare as CompareIgnoreCase compares
// the texts.
void ListView::Sort() {
  // TakeAll leaves items_ empty while sorting. The slots are moved rather than copied, so the
  // items keep their addresses and by_key_ and selected_ stay valid.
  auto all = items_.TakeAll();
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Each text is folded once, paired with its old position.
    keys.emplace_back(platform::ToLowerAscii(SlotText(all[i], sort_key_)), i);
  }
  const bool descending = sort_order_ != 0;
  std::stable_sort(keys.begin(), keys.end(), [descending](const auto& a, const auto& b) {
    // Reversing the comparison for descending order keeps the sort stable, so equal rows keep
    // their earlier order either way.
    return descending ? b.first < a.first : a.first < b.first;
  });
  std::vector<ListSlot> sorted;
  sorted.reserve(all.size());
  for (const auto& key : keys) sorted.push_back(std::move(all[key.second]));
  items_.Assign(std::move(sorted));
  NotifyChanged("ListItems");
}

void ListView::SetIcons(ImageList* images) {
  Assign(icons_, images, "Icons");
}

void ListView::SetSmallIcons(ImageList* images) {
  Assign(small_icons_, images, "SmallIcons");
}

// --- operator ------------------------------------------------------------

void ListView::OperatorClickItem(ListItem& item) {
  RequireOperable();
  if (item.owner_ != this) RaiseUiError(error_number::kInvalidCall, DisplayName());
  // Held until the click is over, across all the handlers below.
  auto keep = KeepFormAlive();
  // The order is MouseDown, focus, selection, ItemClick, MouseUp and then Click, so ItemClick
  // handlers see the item already selected.
  Fire(on_mouse_down, mouse_button::kLeft, 0, 0, 0);
  if (CanReceiveFocus() && !HasFocus()) SetFocus();
  SetSelectedItem(&item);
  Fire(on_item_click, item);
  Fire(on_mouse_up, mouse_button::kLeft, 0, 0, 0);
  RaiseClick();
}

void ListView::OperatorClickColumn(int index) {
  RequireOperable();
  RequireColumn(index);
  // Handlers get the column by non-const reference.
  Fire(on_column_click, columns_[static_cast<std::size_t>(index - 1)]);
}

void ListView::OperatorScrollTo(int top_index) {
  Touch();
  // The value is clamped to 1 .. Count, and to 1 when the list is empty: 80 in a list of 50 gives
  // 50. The visible row count is not considered.
  Assign(top_index_, std::clamp(top_index, 1, std::max(1, Count())), "TopIndex");
}

}  // namespace kenvar::ui
