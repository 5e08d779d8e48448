// Combo boxes, list boxes and list views. The selection belongs to the
// model: a click on an item is the operator choosing it (focus, select,
// Click, in the model's order); the widget's own selection only follows the
// model's ListIndex or SelectedItem.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeView>

#include "gui/control_view.h"
#include "gui/event_hook.h"
#include "gui/form_window.h"
#include "gui/icons.h"
#include "gui/list_items_model.h"
#include "gui/list_tree.h"
#include "gui/qt_convert.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_view.h"
#include "ui/keys.h"

namespace kenvar::gui {
namespace {

// Only left-button presses count as choosing; any other button passes through to the widget
// untouched.
bool IsPress(const QEvent* event) {
  return event->type() == QEvent::MouseButtonPress &&
         static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

// The model's list is read from index 0 up to ListCount − 1, in order.
QStringList ItemsOf(const ui::ListControl& list) {
  QStringList items;
  for (int i = 0; i < list.ListCount(); ++i) items.append(ToQString(list.List(i)));
  return items;
}

class ComboBoxView : public ControlView {
 public:
  ComboBoxView(ui::ComboBox& model, FormWindow& window)
      : ControlView(model, window), model_(model) {
    combo_ = new QComboBox(&window);
    combo_->setFocusPolicy(Qt::StrongFocus);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // activated fires only for the operator's choice in the popup, even when they pick the current
    // item again, and never for setCurrentIndex during syncing.
    QObject::connect(combo_, &QComboBox::activated, combo_,
                     [this](int index) { Act([this, index] { model_.OperatorChoose(index); }); });
    Adopt(combo_);
  }

  // Up and Down stay with the combo, which steps its entries; all other keys are left to the form.
  bool WidgetKeepsKey(int key_code) const override {
    return key_code == ui::key::kUp || key_code == ui::key::kDown;
  }

 private:
  void SyncOwn(std::string_view property) override {
    if (Is(property, "Style")) {
      const bool editable = model_.Style() != ui::combo_style::kDropDownList;
      // setEditable is called only when editability actually changes, because switching it
      // replaces the combo's line edit. The new line edit is watched again after the switch.
      if (combo_->isEditable() != editable) combo_->setEditable(editable);
      if (editable) Window().Watch(combo_->lineEdit(), this);
    }
    if (Is(property, "List")) {
      const QStringList items = ItemsOf(model_);
      QStringList shown;
      for (int i = 0; i < combo_->count(); ++i) shown.append(combo_->itemText(i));
      // Items are replaced only when they differ from what is shown, so a List sync with the same
      // items does not clear the combo's current entry and edit text.
      if (shown != items) {
        combo_->clear();
        combo_->addItems(items);
      }
    }
    if (Is(property, "List") || Is(property, "ListIndex") || Is(property, "Text")) {
      // ListIndex −1 leaves no current entry. An editable combo then shows the model's Text on top
      // of that entry.
      combo_->setCurrentIndex(model_.ListIndex());
      if (combo_->isEditable()) combo_->setEditText(ToQString(model_.Text()));
    }
  }

  ui::ComboBox& model_;
  QComboBox* combo_;
};

class ListBoxView : public ControlView {
 public:
  ListBoxView(ui::ListBox& model, FormWindow& window) : ControlView(model, window), model_(model) {
    list_ = new QListWidget(&window);
    list_->setFocusPolicy(Qt::StrongFocus);
    // The hook sees mouse events on the list's viewport before the widget does, and Pressed
    // returning true keeps an event from the list.
    new EventHook(list_->viewport(), [this](QEvent* event) { return Pressed(event); });
    QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int row) {
      // Keyboard moves of the current row set the model's ListIndex. Changes caused by syncing, a
      // row of −1, or the row the model already has are ignored, which stops a sync from echoing
      // back.
      if (Syncing() || row < 0 || row == model_.ListIndex()) return;
      Act([this, row] { model_.SetListIndex(row); });
    });
    Adopt(list_);
  }

  // The list box keeps every key except Left and Right, which go on to the form.
  bool WidgetKeepsKey(int key_code) const override {
    return key_code != ui::key::kLeft && key_code != ui::key::kRight;
  }

 private:
  bool Pressed(QEvent* event) {
    if (!IsPress(event)) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Every left press is consumed, so the list never selects on its own. A press below the last
    // item gives row −1 and chooses nothing.
    const int row = list_->row(list_->itemAt(mouse->position().toPoint()));
    if (row >= 0) Act([this, row] { model_.OperatorChoose(row); });
    return true;
  }

  void SyncOwn(std::string_view property) override {
    if (Is(property, "List")) {
      list_->clear();
      list_->addItems(ItemsOf(model_));
    }
    // After any List rebuild the current row is set again, because clear() drops it.
    if (Is(property, "List") || Is(property, "ListIndex")) list_->setCurrentRow(model_.ListIndex());
  }

  ui::ListBox& model_;
  QListWidget* list_;
};

class ListViewView : public ControlView {
 public:
  ListViewView(ui::ListView& model, FormWindow& window)
      : ControlView(model, window), model_(model) {
    tree_ = new QTreeView(&window);
    SetUpListTree(*tree_);
    // The tree reads rows on demand through ListItemsModel, which wraps the ui list view, and
    // tree_ is its Qt parent.
    rows_ = new ListItemsModel(model, tree_);
    tree_->setModel(rows_);
    new EventHook(tree_->viewport(), [this](QEvent* event) { return Pressed(event); });
    // The operator's scrolling moves the model's page, so the model keeps
    // the rows it makes visible in view from where the list really is.
    QObject::connect(tree_->verticalScrollBar(), &QScrollBar::valueChanged, tree_, [this] {
      if (Syncing()) return;
      // The top visible row is 0-based and becomes the model's 1-based TopIndex. An empty view
      // gives −1, which becomes 0 and is ignored.
      const int top = tree_->indexAt(QPoint(0, 0)).row() + 1;
      if (top > 0 && top != model_.TopIndex()) Act([this, top] { model_.OperatorScrollTo(top); });
    });
    QObject::connect(tree_->header(), &QHeaderView::sectionClicked, tree_, [this](int section) {
      // Header sections are 0-based; the model's columns start at 1.
      Act([this, section] { model_.OperatorClickColumn(section + 1); });
    });
    Adopt(tree_);
  }

 private:
  void Retired() override { rows_->Release(); }

  bool Pressed(QEvent* event) {
    const bool double_click = event->type() == QEvent::MouseButtonDblClick;
    // Left presses and double-clicks are both taken from the tree; every other event passes
    // through.
    if (!IsPress(event) && !double_click) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int row = tree_->indexAt(mouse->position().toPoint()).row();
    // A press below the last row is consumed and does nothing.
    if (row < 0) return true;
    Act([this, row, double_click] {
      // Row 0 is the model's Item(1). The item is looked up for double-clicks too, but only a
      // single press passes it on.
      ui::ListItem& item = model_.Item(row + 1);
      if (double_click) {
        model_.OperatorDblClick();
      } else {
        model_.OperatorClickItem(item);
      }
    });
    return true;
  }

  void SyncOwn(std::string_view property) override {
    if (Is(property, "ColumnHeaders")) SyncColumns();
    const bool icons = Is(property, "SmallIcons") || Is(property, "Icons");
    // A change of image list drops the cached icons before the visible rows are reread, so the old
    // images are not shown.
    if (icons) rows_->ForgetIcons();
    if (icons || Is(property, "ListItems")) SyncRows();
    if (Is(property, "ListItems") || Is(property, "SelectedItem")) SyncSelection();
    // The list shows the model's page after any change to its rows.
    if (Is(property, "TopIndex") || Is(property, "ListItems") || Is(property, "SmallIcons")) {
      // The scroll position is restored after row or icon changes, because those can move the
      // tree's top row.
      SyncTopIndex();
    }
  }

  // The rows the tree shows are read again (the tree reads others as they
  // come into view); a row count of 0 shows none.
  void SyncRows() {
    // first is the top visible row, or 0 when the view shows none. page is the rows that fit plus
    // one. For example, a 200-pixel viewport with 18-pixel rows gives 12, so first 5 rereads rows
    // 5 to 17.
    const int first = std::max(tree_->indexAt(QPoint(0, 0)).row(), 0);
    const int page = tree_->viewport()->height() / std::max(1, tree_->sizeHintForRow(0)) + 1;
    rows_->RowsChanged(first, first + page);
  }

  void SyncTopIndex() {
    // TopIndex is 1-based. A TopIndex of 0 or one past the rows gives an invalid index, and the
    // scroll position is left as it is.
    const QModelIndex top = rows_->index(model_.TopIndex() - 1, 0);
    if (top.isValid()) tree_->scrollTo(top, QAbstractItemView::PositionAtTop);
  }

  void SyncColumns() {
    rows_->ColumnsChanged();
    // The header shows only in report view; every other view hides it.
    tree_->setHeaderHidden(model_.View() != ui::list_view_style::kReport);
    for (int i = 1; i <= model_.ColumnCount(); ++i) {
      // Column widths come from the model's twips widths, converted to pixels, with column 1 at Qt
      // column 0.
      tree_->setColumnWidth(i - 1, PixelsX(model_.Column(i).width));
    }
  }

  void SyncSelection() {
    const ui::ListItem* selected = model_.SelectedItem();
    tree_->clearSelection();
    if (selected == nullptr) return;
    // The selection is cleared first, so an item the tree cannot map (an invalid index) ends with
    // nothing selected.
    const QModelIndex row = rows_->index(selected->Index() - 1, 0);
    if (!row.isValid()) return;
    tree_->selectionModel()->setCurrentIndex(
        row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }

  ui::ListView& model_;
  QTreeView* tree_;
  ListItemsModel* rows_;
};

}  // namespace

// Each overload returns a newly owned view for its model kind.
std::unique_ptr<ControlView> MakeView(ui::ComboBox& model, FormWindow& window) {
  return std::make_unique<ComboBoxView>(model, window);
}

std::unique_ptr<ControlView> MakeView(ui::ListBox& model, FormWindow& window) {
  return std::make_unique<ListBoxView>(model, window);
}

std::unique_ptr<ControlView> MakeView(ui::ListView& model, FormWindow& window) {
  return std::make_unique<ListViewView>(model, window);
}

}  // namespace kenvar::gui
