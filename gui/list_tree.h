#pragma once
// The tree view that shows a report-style list, set up in one place: the
// list view's widget and the probe that measures its rows for the model's
// rows-per-page are the same kind of widget.

#include <QTreeView>

#include "ui/screen.h"

namespace kenvar::gui {

// No root decoration, rows of one height, clickable column headers.
void SetUpListTree(QTreeView& tree);

// A row with a small icon, the header and the frame with a horizontal
// scroll bar, as a list tree in `font` draws them.
ui::ListMetrics MeasureListTree(const QFont& font);

}  // namespace kenvar::gui
