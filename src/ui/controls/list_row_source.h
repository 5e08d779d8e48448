#pragma once
// Rows of a ListView in two forms: ListRow, one row's texts and colour as a
// value, and ListRowSource, rows a list shows without storing them. A list
// asks its source for a cell's text only when someone reads it (a desktop
// painting the rows in view, a sort, a search, a printout) and makes a row's
// ListItem only when code asks for that item (Item, a click), as an
// owner-data list does: a report of 400k rows costs the list a few bytes a
// row and no formatting until it is read.

#include <string>
#include <vector>

#include "ui/colors.h"

namespace kenvar::ui {

// One row: the item's text, its sub-items (the second column onwards) and
// its text colour.
struct ListRow {
  std::string text;
  std::vector<std::string> sub_items;
  Color fore_color = colors::kWindowText;
};

// Rows 0 .. RowCount() - 1. A source's rows never change while a list
// holds it: it is a snapshot, shared by the list and whoever made it.
class ListRowSource {
 public:
  virtual ~ListRowSource() = default;

  virtual int RowCount() const = 0;
  // Column 0 is the row's text, 1 onwards its sub-items; "" past its last.
  virtual std::string Text(int row, int column) const = 0;
  virtual Color ForeColor(int row) const = 0;
  // The whole row, as the item made of it holds it.
  virtual ListRow Row(int row) const = 0;
};

}  // namespace kenvar::ui
