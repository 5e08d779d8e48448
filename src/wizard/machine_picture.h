#pragma once
// The picture of the wizards' left column: a bridge measuring machine whose
// probe touches a part on its granite table, drawn to the column's size.

#include <memory>

namespace kenvar::ui {
class Picture;
}  // namespace kenvar::ui

namespace kenvar::wizard {

std::shared_ptr<ui::Picture> DrawMachinePicture(int width_px, int height_px);

}  // namespace kenvar::wizard
