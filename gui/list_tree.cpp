#include "gui/list_tree.h"

#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

namespace kenvar::gui {

void SetUpListTree(QTreeWidget& tree) {
  tree.setFocusPolicy(Qt::StrongFocus);
  tree.setRootIsDecorated(false);
  tree.setUniformRowHeights(true);
  tree.header()->setSectionsClickable(true);
}

ui::ListMetrics MeasureListTree(const QFont& font) {
  QTreeWidget tree;
  SetUpListTree(tree);
  tree.setFont(font);
  auto* item = new QTreeWidgetItem(&tree, QStringList(QStringLiteral("X")));
  QPixmap icon(tree.iconSize().isValid() ? tree.iconSize() : QSize(16, 16));
  icon.fill(Qt::transparent);
  item->setIcon(0, QIcon(icon));
  const int scroll_bar = tree.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &tree);
  return {tree.sizeHintForRow(0), tree.header()->sizeHint().height(),
          2 * tree.frameWidth() + scroll_bar};
}

}  // namespace kenvar::gui
