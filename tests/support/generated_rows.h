#pragma once
// A list row source for tests: `count` rows that a function makes, and how
// many of them the list made items of.

#include <functional>
#include <string>
#include <utility>

#include "ui/controls/list_row_source.h"

namespace kenvar::testing {

class GeneratedRows final : public ui::ListRowSource {
 public:
  GeneratedRows(int count, std::function<ui::ListRow(int)> row)
      : count_(count), row_(std::move(row)) {}

  int RowCount() const override { return count_; }

  std::string Text(int row, int column) const override {
    ui::ListRow made = row_(row);
    if (column == 0) return made.text;
    const auto sub_item = static_cast<std::size_t>(column - 1);
    return sub_item < made.sub_items.size() ? made.sub_items[sub_item] : std::string();
  }

  ui::Color ForeColor(int row) const override { return row_(row).fore_color; }

  ui::ListRow Row(int row) const override {
    ++items_made_;
    return row_(row);
  }

  // The rows the list asked for whole, to make their items.
  int ItemsMade() const { return items_made_; }

 private:
  int count_;
  std::function<ui::ListRow(int)> row_;
  mutable int items_made_ = 0;
};

}  // namespace kenvar::testing
