#pragma once
// Widening a list view's column to show a text: for a list in list or report
// view, the column gets the text's width in the list's font plus 5 mm.

#include <string>

namespace kenvar::ui {
class ListView;
}

namespace kenvar::agent {

// Widens column `index` (1-based) of `list` to show `text`; nothing for other
// views or a list without that column.
void WidenColumn(ui::ListView& list, int index, const std::string& text);

}  // namespace kenvar::agent
