#pragma once
// The four message box icons, drawn once (32 by 32 pixels, transparent
// around the shape) and shared by every message box.

#include <memory>
#include <string_view>

#include "ui/picture.h"

namespace kenvar::i18n {

// The keys of the message box's image list.
inline constexpr std::string_view kMessageIconKeys[] = {"Critical", "Exclamation", "Information",
                                                        "Question"};

// The icon keyed `key` (one of kMessageIconKeys), or nullptr.
std::shared_ptr<ui::Picture> MessageIconPicture(std::string_view key);

}  // namespace kenvar::i18n
