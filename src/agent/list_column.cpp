/*
 * Measures the text in the list's font through the parent form. The form's scale mode and font are
 * switched to pixels and the list's font, the text width plus 5 mm in pixels is taken, and both
 * settings are restored before the width is set.
 */
#include "agent/list_column.h"

#include <cmath>

#include "ui/controls/list_view.h"
#include "ui/form.h"

namespace kenvar::agent {

void WidenColumn(ui::ListView& list, int index, const std::string& text) {
  const int view = list.View();
  if (view != ui::list_view_style::kList && view != ui::list_view_style::kReport) return;
  if (index < 1 || index > list.ColumnCount()) return;
  ui::Form& parent = list.Parent();
  const ui::ScaleMode mode = parent.GetScaleMode();
  const ui::Font font = parent.Font();
  parent.SetScaleMode(ui::ScaleMode::kPixels);
  parent.SetFont(list.Font());
  const double margin = parent.ScaleX(5, ui::ScaleMode::kMillimeters, ui::ScaleMode::kPixels);
  const int width = static_cast<int>(std::lround(parent.TextWidth(text) + margin));
  parent.SetFont(font);
  parent.SetScaleMode(mode);
  list.SetColumnWidthPixels(index, width);
}

}  // namespace kenvar::agent
