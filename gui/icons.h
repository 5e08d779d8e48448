#pragma once
// Image keys to icons. The keys the forms use for well-known pictures (the
// motion editor's "Start", "Pause", "Stop", "Step", "StepBack", "Restart",
// "Record", "Insert", "Delete", "Undelete", and its list's "Current",
// "Deleted", "Blank"; the message box's "Critical", "Exclamation", "Information",
// "Question") show the desktop style's own icons; any other key shows the
// picture its image list holds.

#include <QIcon>
#include <memory>
#include <string>

namespace kenvar::ui {
class Form;
class ImageList;
class Picture;
}  // namespace kenvar::ui

namespace kenvar::gui {

// The style's icon for a well-known key (without regard to case), else null.
QIcon StandardIcon(const std::string& key);
// The standard icon, else the image list's picture for `key`, else null.
QIcon IconForKey(const std::string& key, const ui::ImageList* images);
// The icon drawn as a picture of the given size in pixels.
std::shared_ptr<ui::Picture> IconPicture(const QIcon& icon, int width_px, int height_px);
// Gives every image list of `form` the desktop's pictures for the
// well-known keys, so what the form draws from them (a message box's icon)
// is the real icon. Run when the form loads, before its code draws.
void ProvideStandardImages(ui::Form& form);
// The same for one image list, in place: its images keep their keys, tags
// and order (safe inside the list's own change notification).
void ReplaceStandardPictures(ui::ImageList& list);

}  // namespace kenvar::gui
