#pragma once
// A control's font: the four attributes the forms set.

#include <string>

namespace kenvar::ui {

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;

  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace kenvar::ui
