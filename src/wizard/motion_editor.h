#pragma once
// The motion editor page of both wizards: the command list (lvwCommands),
// its toolbar (tlbMotionEdit) and heading (lblHeading(6)). The window keeps
// only the view and the toolbar; the agent keeps the command list store and
// carries out every toolbar command.
//
// Items are keyed "_" + the store's key (keys must not start with a digit);
// the editor adds and strips the underscore, callers never see it. Items are
// found by key in constant time and their positions in logarithmic time, so
// stepping through or inserting into a list of hundreds of thousands of
// commands costs the same as into a short one. A call naming a key that is
// not in the list does nothing, except MEAddItem, which appends its item
// when the insert key names none.

#include <functional>
#include <optional>
#include <string>

namespace kenvar::ui {
class Control;
class Form;
class ImageList;
class Label;
class ListItem;
class ListView;
class Toolbar;
}  // namespace kenvar::ui

namespace kenvar::wizard {

// Item tags and icons.
inline constexpr const char* kTagDeleted = "DELETED";
inline constexpr const char* kTagEnd = "END";
inline constexpr const char* kIconBlank = "Blank";
inline constexpr const char* kIconCurrent = "Current";
inline constexpr const char* kIconDeleted = "Deleted";

class MotionEditor {
 public:
  // What the editor asks of its agent and host.
  struct Hooks {
    std::function<void()> load_command_list;
    std::function<void(const std::string& key)> set_command;
    std::function<bool()> teach_mode;
    std::function<bool()> rcu_on_line;
  };

  // Builds the heading, list and toolbar on `panel`; the list and toolbar
  // take their pictures from the form's imlCommands and imlToolbar.
  MotionEditor(ui::Form& form, ui::Control& panel, Hooks hooks);

  // The page is shown: clears the editor's fields, has the agent load the
  // list, sets the texts when `load_texts`, and the pictures when
  // `apply_images`. Returns the control that takes the focus.
  ui::Control& PageShown(bool apply_images, bool load_texts);

  void MEClearList();
  void MEAddItem(const std::string& key, const std::string& text, const std::string& tag,
                 const std::optional<std::string>& insert_key);
  void MEDeleteItem(const std::string& key, bool deleted);
  void MESetCurrent(const std::string& key);
  void MEButtonClick(const std::string& key);
  std::string MESelectedKey() const;
  std::string MECurrentKey() const { return Strip(current_key_); }
  void SetMECurrentKey(const std::string& key);
  std::string MEInsertKey() const { return Strip(insert_key_); }
  void SetMEInsertKey(const std::string& key) { insert_key_ = "_" + key; }
  std::string MESolveKey() const { return Strip(solve_key_); }
  void SetMESolveKey(const std::string& key) { solve_key_ = "_" + key; }
  bool MEEnd() const { return current_key_ == "_END"; }
  bool RCUActive() const { return rcu_active_; }
  void SetRCUActive(bool active) { rcu_active_ = active; }
  bool ItemClickLock() const { return item_click_lock_; }
  const std::string& LastButtonKey() const { return last_button_key_; }

  ui::ListView& List() const { return list_; }
  ui::Toolbar& Tools() const { return toolbar_; }

 private:
  static std::string Strip(const std::string& stored);
  // The item keyed "_" + key; nullptr for an empty or unknown key.
  ui::ListItem* ItemOfKey(const std::string& key) const;
  // The item keyed `stored` (with its "_"); nullptr for an empty or unknown key.
  ui::ListItem* ItemOfStoredKey(const std::string& stored) const;
  void ItemClicked(ui::ListItem& item);
  void Enable(std::string_view key, bool enabled);
  bool RcuOnLine() const;

  ui::Form& form_;
  Hooks hooks_;
  ui::Label& heading_;
  ui::ListView& list_;
  ui::Toolbar& toolbar_;
  std::string current_key_;  // stored with the leading "_"
  std::string insert_key_;
  std::string solve_key_;
  std::string marked_key_;  // the item showing the Current icon
  std::string last_button_key_;
  bool item_click_lock_ = false;
  bool rcu_active_ = false;
};

}  // namespace kenvar::wizard
