#pragma once
// The item list shared by ComboBox and ListBox: texts with their ItemData,
// the selected index (-1 for none) and NewIndex.

#include <string>
#include <vector>

namespace kenvar::ui {

class ListItems {
 public:
  int Count() const { return static_cast<int>(texts_.size()); }
  const std::string& Text(int index) const { return texts_.at(static_cast<std::size_t>(index)); }
  void SetText(int index, std::string text);
  long Data(int index) const { return data_.at(static_cast<std::size_t>(index)); }
  void SetData(int index, long data) { data_.at(static_cast<std::size_t>(index)) = data; }
  // Inserts at `index` (-1 appends); returns the new item's index.
  int Add(std::string text, int index);
  void Remove(int index);
  void Clear();
  // The first item equal to `text` without regard to case, or -1.
  int FindNoCase(const std::string& text) const;
  int FindExact(const std::string& text) const;
  bool Valid(int index) const { return index >= 0 && index < Count(); }

  int selected = -1;
  int new_index = -1;

 private:
  std::vector<std::string> texts_;
  std::vector<long> data_;
};

}  // namespace kenvar::ui
