#pragma once
// The list API ComboBox and ListBox share: List, ListCount, ListIndex,
// ItemData, NewIndex, AddItem, RemoveItem, Clear. Setting ListIndex selects
// the item and fires Click when the selection changes.

#include <string>

#include "ui/control.h"
#include "ui/controls/list_items.h"

namespace kenvar::ui {

class ListControl : public Control {
 public:
  int ListCount() const;
  const std::string& List(int index) const;
  void SetList(int index, std::string text);
  long ItemData(int index) const;
  void SetItemData(int index, long data);
  int NewIndex() const;
  int ListIndex() const;
  void SetListIndex(int index);
  // Inserts at `index` (-1 appends).
  void AddItem(std::string text, int index = -1);
  void RemoveItem(int index);
  virtual void Clear();
  // The operator picks an item (by its index or text): focus, then select.
  void OperatorChoose(int index);
  void OperatorChoose(const std::string& text);

  bool TakesFocus() const override { return true; }

 protected:
  ListControl(Form& form, ControlKind kind, std::string name, int index);
  ListItems& Items() { return items_; }
  const ListItems& Items() const { return items_; }
  void RequireIndex(int index) const;
  // Called after the selection changed, before Click.
  virtual void SelectionChanged() {}
  // The operator opens the list to choose (a combo box drops down).
  virtual void OperatorOpensList() {}

 private:
  ListItems items_;
};

}  // namespace kenvar::ui
