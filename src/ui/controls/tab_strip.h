#pragma once
// TabStrip: keyed tabs with caption and tool tip. Selecting a tab, by the
// operator or in code, raises BeforeClick (which may cancel) and then Click.
// The client area (in the tab strip's container coordinates) is where the
// page panels go.

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace kenvar::ui {

struct Tab {
  std::string key;
  std::string caption;
  std::string tool_tip_text;
  std::string tag;
};

class TabStrip : public Control {
 public:
  TabStrip(Form& form, std::string name, int index);

  // Adds at the 1-based `index` (0 appends). The first tab added is selected
  // without events, as the legacy strip did.
  Tab& AddTab(std::string key, std::string caption, std::string tool_tip = {}, int index = 0);
  int TabCount() const;
  const Tab& TabAt(int index) const;
  // 1-based index of the tab with that key, or 0.
  int IndexOf(const std::string& key) const;
  // By key, else by caption (without regard to case); 0 when none.
  int FindTab(const std::string& key_or_caption) const;
  void SetTabCaption(int index, std::string caption);
  void SetTabToolTip(int index, std::string text);
  void RemoveTab(int index);
  void ClearTabs();
  // 1-based index of the selected tab, 0 for none.
  int SelectedIndex() const;
  // Selects another tab (BeforeClick, Click; nothing when it is selected
  // already); returns false when BeforeClick cancelled.
  bool SelectTab(int index);

  int ClientLeft() const;
  int ClientTop() const;
  int ClientWidth() const;
  int ClientHeight() const;

  void OperatorClickTab(const std::string& key_or_caption);

  std::function<void(int& cancel)> on_before_click;

  bool IsContainer() const override { return true; }
  bool TakesFocus() const override { return true; }

 private:
  void RequireTab(int index) const;

  std::vector<Tab> tabs_;
  int selected_ = 0;
};

}  // namespace kenvar::ui
