/*
 * Builds the motion editor's heading, command list and toolbar on a panel, and holds the editor's
 * key fields. Callers pass bare keys. current_key_, insert_key_, solve_key_ and marked_key_ store
 * them with a leading "_", and Strip removes it on the way out. PageShown resets every key field
 * and the click lock before the load hook runs, so the agent's MEClearList, MEAddItem and
 * MESetCurrent calls start from fresh state. Toolbar enabling comes from ToolbarForPosition and
 * ToolbarForCommand; MESetCurrent skips it while the RCU is active.
 */
#include "wizard/motion_editor.h"

#include "i18n/string_numbers.h"
#include "i18n/string_resources.h"
#include "ui/controls/image_list.h"
#include "ui/controls/label.h"
#include "ui/controls/list_view.h"
#include "ui/controls/toolbar.h"
#include "ui/form.h"
#include "wizard/toolbar_rules.h"

namespace kenvar::wizard {
namespace {

constexpr int kMargin = 120;
constexpr int kWidth = 7965;
constexpr int kHeadingHeight = 615;
constexpr int kToolbarTop = 840;
constexpr int kToolbarHeight = 420;
constexpr int kListTop = 1320;
constexpr int kListHeight = 4890;
constexpr int kCommandColumnWidth = 7600;

// One tooltip string number per toolbar key, in the same order. PageShown pairs kToolTips[i] with
// kToolbarKeys[i], and the static_assert keeps the two the same length.
constexpr long kToolTips[] = {i18n::kStrToolRestart, i18n::kStrToolStepBack, i18n::kStrToolStart,
                              i18n::kStrToolStep,    i18n::kStrToolPause,    i18n::kStrToolStop,
                              i18n::kStrToolRecord,  i18n::kStrToolInsert,   i18n::kStrToolDelete,
                              i18n::kStrToolUndelete};
static_assert(std::size(kToolTips) == kToolbarKeys.size());

// Adds a T under name and index, parents it to panel and places it. The returned reference is what
// the editor's reference members bind to.
template <class T>
T& AddTo(ui::Form& form, ui::Control& panel, const char* name, int index, int left, int top,
         int width, int height) {
  auto& control = form.Add<T>(name, index);
  control.SetContainer(&panel);
  control.Move(left, top, width, height);
  return control;
}

}  // namespace

// Members initialize in declaration order: heading_, list_, then toolbar_. Each control exists
// before the body configures it and binds its handlers to this editor, so the editor must outlive
// those handlers.
MotionEditor::MotionEditor(ui::Form& form, ui::Control& panel, Hooks hooks)
    : form_(form),
      hooks_(std::move(hooks)),
      heading_(
          AddTo<ui::Label>(form, panel, "lblHeading", 6, kMargin, kMargin, kWidth, kHeadingHeight)),
      list_(AddTo<ui::ListView>(form, panel, "lvwCommands", -1, kMargin, kListTop, kWidth,
                                kListHeight)),
      toolbar_(AddTo<ui::Toolbar>(form, panel, "tlbMotionEdit", -1, kMargin, kToolbarTop, kWidth,
                                  kToolbarHeight)) {
  heading_.SetWordWrap(true);
  list_.SetView(ui::list_view_style::kReport);
  list_.SetFullRowSelect(true);
  list_.SetHideSelection(false);
  list_.AddColumn("Command", "Command", kCommandColumnWidth);
  list_.on_item_click = [this](ui::ListItem& item) { ItemClicked(item); };
  // Each button is keyed by its key text, which MEButtonClick, Enable and the tooltip and image
  // loops all use to find it.
  for (const std::string_view key : kToolbarKeys) toolbar_.AddButton(std::string(key));
  toolbar_.on_button_click = [this](ui::ToolbarButton& button) { MEButtonClick(button.key); };
}

ui::Control& MotionEditor::PageShown(bool apply_images, bool load_texts) {
  if (apply_images) {
    auto& commands = form_.Get<ui::ImageList>("imlCommands");
    list_.SetIcons(&commands);
    list_.SetSmallIcons(&commands);
    toolbar_.SetImages(&form_.Get<ui::ImageList>("imlToolbar"));
  }
  // Clears every key field before the load hook runs, so no key left from an earlier list can name
  // an item of the new one.
  item_click_lock_ = false;
  current_key_.clear();
  insert_key_.clear();
  solve_key_.clear();
  marked_key_.clear();
  last_button_key_.clear();
  rcu_active_ = false;
  if (hooks_.load_command_list) hooks_.load_command_list();
  if (load_texts) {
    // With no teach_mode hook the page counts as not teaching.
    const bool teach = hooks_.teach_mode && hooks_.teach_mode();
    heading_.SetCaption(i18n::LoadResText(teach ? i18n::kStrCommandListTeachHeading
                                                : i18n::kStrCommandListHeading));
    for (std::size_t i = 0; i < kToolbarKeys.size(); ++i) {
      toolbar_.SetButtonToolTip(std::string(kToolbarKeys[i]), i18n::LoadResText(kToolTips[i]));
    }
  }
  if (apply_images) {
    for (const std::string_view key : kToolbarKeys) {
      toolbar_.SetButtonImage(std::string(key), std::string(key));
    }
  }
  return list_;
}

// An empty stored key stays empty instead of reaching substr(1), which would throw on an empty
// string; "_END" gives "END".
std::string MotionEditor::Strip(const std::string& stored) {
  return stored.empty() ? std::string() : stored.substr(1);
}

ui::ListItem* MotionEditor::ItemOfKey(const std::string& key) const {
  if (key.empty()) return nullptr;
  return list_.Find("_" + key);
}

ui::ListItem* MotionEditor::ItemOfStoredKey(const std::string& stored) const {
  return stored.empty() ? nullptr : list_.Find(stored);
}

void MotionEditor::MEClearList() {
  list_.Clear();
  current_key_.clear();
  marked_key_.clear();
}

void MotionEditor::MEAddItem(const std::string& key, const std::string& text,
                             const std::string& tag, const std::optional<std::string>& insert_key) {
  // Before the item of the insert key; appended when the key is empty or
  // names no item (the store holds the command: the list must show it).
  const ui::ListItem* anchor = insert_key ? ItemOfKey(*insert_key) : ItemOfStoredKey(insert_key_);
  const int position = anchor == nullptr ? 0 : anchor->Index();
  // Only a DELETED tag starts the item with the Deleted icon; END and any other tag start blank.
  const char* icon = tag == kTagDeleted ? kIconDeleted : kIconBlank;
  ui::ListItem& item = list_.Add(position, "_" + key, text, {}, icon);
  item.SetTag(tag);
}

void MotionEditor::MEDeleteItem(const std::string& key, bool deleted) {
  ui::ListItem* item = ItemOfKey(key);
  if (item == nullptr) return;
  // Undeleting clears the tag, so ItemClicked then treats the item as a live command.
  item->SetTag(deleted ? kTagDeleted : "");
  item->SetSmallIcon(deleted ? kIconDeleted : kIconBlank);
  item->SetGhosted(deleted);
  list_.SetSelectedItem(nullptr);
}

void MotionEditor::SetMECurrentKey(const std::string& key) {
  // An empty key stores "_END", the end-of-list marker that MEEnd tests.
  current_key_ = "_" + (key.empty() ? std::string("END") : key);
}

void MotionEditor::MESetCurrent(const std::string& key) {
  const std::string wanted = key.empty() ? std::string("END") : key;
  ui::ListItem* item = ItemOfKey(wanted);
  if (item == nullptr) return;
  SetMECurrentKey(wanted);
  // Takes the Current icon off the previously marked item only if it still shows it and is not the
  // new current item. A marked item deleted since then keeps its Deleted icon.
  if (ui::ListItem* marked = marked_key_ == item->Key() ? nullptr : ItemOfStoredKey(marked_key_);
      marked != nullptr && marked->SmallIcon() == kIconCurrent) {
    marked->SetSmallIcon(kIconBlank);
  }
  item->SetSmallIcon(kIconCurrent);
  item->EnsureVisible();
  marked_key_ = item->Key();
  // While the RCU is active only the marker moves; the toolbar and the selection stay as they are.
  if (rcu_active_) return;
  for (const ButtonState& state :
       ToolbarForPosition(item->Index(), list_.Count(), last_button_key_, RcuOnLine())) {
    Enable(state.key, state.enabled);
  }
  list_.SetSelectedItem(nullptr);
}

void MotionEditor::MEButtonClick(const std::string& key) {
  // An empty or all-space key changes nothing, not even last_button_key_.
  if (key.find_first_not_of(' ') == std::string::npos) return;
  for (const ButtonState& state : ToolbarForCommand(key, RcuOnLine())) {
    Enable(state.key, state.enabled);
  }
  last_button_key_ = key;
  if (hooks_.set_command) hooks_.set_command(key);
}

std::string MotionEditor::MESelectedKey() const {
  const ui::ListItem* selected = list_.SelectedItem();
  // The selection wins; with none, the current key is returned, such as "END" at the list's end.
  return Strip(selected != nullptr ? selected->Key() : current_key_);
}

void MotionEditor::ItemClicked(ui::ListItem& item) {
  // Clicking above the current item sets the lock, and only PageShown clears it, so every later
  // click is ignored as well.
  if (const ui::ListItem* current = ItemOfStoredKey(current_key_);
      current != nullptr && item.Index() < current->Index()) {
    item_click_lock_ = true;
    Enable("Delete", false);
  }
  if (item_click_lock_) return;
  const bool end = item.Tag() == kTagEnd;
  const bool deleted = item.Tag() == kTagDeleted;
  // END items can be neither deleted nor undeleted.
  Enable("Delete", !end && !deleted);
  Enable("Undelete", !end && deleted);
  Enable("Record", RcuOnLine());
}

void MotionEditor::Enable(std::string_view key, bool enabled) {
  toolbar_.SetButtonEnabled(std::string(key), enabled);
}

bool MotionEditor::RcuOnLine() const {
  return hooks_.rcu_on_line && hooks_.rcu_on_line();
}

}  // namespace kenvar::wizard
