/*
 * Keeps an ordered list of keyed tabs and the 1-based index of the selected one, with 0 meaning
 * none. Adding and removing tabs shift that index so it keeps pointing at the same tab; only
 * SelectTab raises BeforeClick and Click. Every change to the list ends in NotifyChanged("Tabs").
 * The client-area methods derive the page rectangle from the control's position, its font height
 * and a fixed border.
 */
#include "ui/controls/tab_strip.h"

#include <algorithm>
#include <utility>

#include "platform/text_util.h"
#include "ui/control_error.h"
#include "ui/screen.h"

namespace kenvar::ui {
namespace {

constexpr int kBorder = 45;  // twips around the client area

}  // namespace

TabStrip::TabStrip(Form& form, std::string name, int index)
    : Control(form, ControlKind::kTabStrip, std::move(name), index) {
  InitSize(4800, 3600);
}

void TabStrip::RequireTab(int index) const {
  if (index < 1 || index > static_cast<int>(tabs_.size())) {
    RaiseUiError(error_number::kIndexOutOfBounds, DisplayName());
  }
}

Tab& TabStrip::AddTab(std::string key, std::string caption, std::string tool_tip, int index) {
  Touch();
  if (IndexOf(key) != 0) RaiseUiError(error_number::kKeyNotUnique, DisplayName());
  if (index < 0 || index > TabCount() + 1) {
    RaiseUiError(error_number::kIndexOutOfBounds, DisplayName());
  }
  // Index 0 appends at TabCount() + 1; any other index inserts before the tab now there, and
  // TabCount() + 1 is the highest allowed.
  const int position = index == 0 ? TabCount() + 1 : index;
  auto it = tabs_.insert(tabs_.begin() + (position - 1),
                         Tab{std::move(key), std::move(caption), std::move(tool_tip), {}});
  // Example: with tabs A, B, C and B selected (2), inserting at 2 puts the new tab second and
  // moves the selection to 3, still B; inserting at 3 leaves it at 2.
  if (selected_ == 0) {
    selected_ = position;
  } else if (selected_ >= position) {
    ++selected_;
  }
  NotifyChanged("Tabs");
  return *it;
}

int TabStrip::TabCount() const {
  Touch();
  return static_cast<int>(tabs_.size());
}

const Tab& TabStrip::TabAt(int index) const {
  Touch();
  RequireTab(index);
  return tabs_[static_cast<std::size_t>(index - 1)];
}

int TabStrip::IndexOf(const std::string& key) const {
  // Comparison ignores case, and an empty key never matches, so any number of tabs may have an
  // empty key.
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    if (!key.empty() && platform::EqualsIgnoreCase(tabs_[i].key, key))
      return static_cast<int>(i) + 1;
  }
  return 0;
}

void TabStrip::SetTabCaption(int index, std::string caption) {
  RequireTab(index);
  Assign(tabs_[static_cast<std::size_t>(index - 1)].caption, std::move(caption), "Tabs");
}

void TabStrip::SetTabToolTip(int index, std::string text) {
  RequireTab(index);
  Assign(tabs_[static_cast<std::size_t>(index - 1)].tool_tip_text, std::move(text), "Tabs");
}

void TabStrip::RemoveTab(int index) {
  Touch();
  RequireTab(index);
  tabs_.erase(tabs_.begin() + (index - 1));
  // Removing the selected tab selects the first remaining one without BeforeClick or Click;
  // removing a tab before it shifts the index down, e.g. selected 3 with tab 1 removed becomes 2.
  if (selected_ == index) {
    selected_ = tabs_.empty() ? 0 : 1;
  } else if (selected_ > index) {
    --selected_;
  }
  NotifyChanged("Tabs");
}

void TabStrip::ClearTabs() {
  Touch();
  tabs_.clear();
  selected_ = 0;
  NotifyChanged("Tabs");
}

int TabStrip::SelectedIndex() const {
  Touch();
  return selected_;
}

bool TabStrip::SelectTab(int index) {
  Touch();
  RequireTab(index);
  if (selected_ == index) return true;  // no change, no events
  auto keep = KeepFormAlive();
  int cancel = 0;
  Fire(on_before_click, cancel);
  if (cancel != 0) return false;
  // The index changes only after BeforeClick passed and before Click, so a Click handler reads the
  // new SelectedIndex.
  selected_ = index;
  NotifyChanged("SelectedItem");
  RaiseClick();
  return true;
}

int TabStrip::ClientLeft() const {
  return Left() + kBorder;
}

int TabStrip::ClientTop() const {
  // The tab row is the height of "X" in the control's font plus 8 pixels converted to twips.
  const int row = Screen().TextHeight(Font(), "X") + 8 * Screen().TwipsPerPixelY();
  return Top() + row + kBorder;
}

int TabStrip::ClientWidth() const {
  return std::max(0, Width() - 2 * kBorder);
}

int TabStrip::ClientHeight() const {
  // Example, with a 300-twip row: Height 3600 gives 3600 - 345 - 45 = 3210; a strip shorter than
  // the row plus two borders gives 0.
  return std::max(0, Height() - (ClientTop() - Top()) - kBorder);
}

int TabStrip::FindTab(const std::string& key_or_caption) const {
  int index = IndexOf(key_or_caption);
  // Captions are tried only when no key matched, in tab order, and the loop stops at the first
  // matching caption.
  for (std::size_t i = 0; index == 0 && i < tabs_.size(); ++i) {
    if (platform::EqualsIgnoreCase(tabs_[i].caption, key_or_caption))
      index = static_cast<int>(i) + 1;
  }
  return index;
}

void TabStrip::OperatorClickTab(const std::string& key_or_caption) {
  RequireOperable();
  const int index = FindTab(key_or_caption);
  if (index == 0) {
    RaiseUiError(error_number::kElementNotFound, DisplayName(),
                 DisplayName() + " has no tab " + key_or_caption);
  }
  // Focus moves before selecting, so focus events come before BeforeClick, and a cancelled
  // selection still leaves the focus on the strip.
  if (CanReceiveFocus() && !HasFocus()) SetFocus();
  SelectTab(index);
}

}  // namespace kenvar::ui
