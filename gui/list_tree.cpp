/*
 * Configures the tree widget that shows report lists, and measures the row, header and frame sizes
 * of such a tree in a given font.
 */
#include "gui/list_tree.h"

#include <QHeaderView>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyle>

namespace kenvar::gui {

void SetUpListTree(QTreeView& tree) {
  tree.setFocusPolicy(Qt::StrongFocus);
  tree.setRootIsDecorated(false);
  tree.setUniformRowHeights(true);
  tree.setSelectionBehavior(QAbstractItemView::SelectRows);
  tree.header()->setSectionsClickable(true);
}

ui::ListMetrics MeasureListTree(const QFont& font) {
  // A throwaway tree set up exactly like a list's tree gives its metrics without ever being shown.
  QTreeView tree;
  SetUpListTree(tree);
  tree.setFont(font);
  QStandardItemModel rows(1, 1);
  tree.setModel(&rows);
  // A blank icon of the tree's icon size (16x16 when that size is invalid) makes the measured row
  // include room for a small icon.
  QPixmap icon(tree.iconSize().isValid() ? tree.iconSize() : QSize(16, 16));
  icon.fill(Qt::transparent);
  rows.setItem(0, 0, new QStandardItem(QIcon(icon), QStringLiteral("X")));
  const int scroll_bar = tree.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &tree);
  return {tree.sizeHintForRow(0), tree.header()->sizeHint().height(),
          2 * tree.frameWidth() + scroll_bar};
}

}  // namespace kenvar::gui
