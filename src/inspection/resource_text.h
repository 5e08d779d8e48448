#pragma once
// The text of a string-table number, in the language chosen for the session.

#include <string>

namespace kenvar::inspection {

std::string ResourceText(long number);

}  // namespace kenvar::inspection
