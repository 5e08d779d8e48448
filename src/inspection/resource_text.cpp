#include "inspection/resource_text.h"

namespace kenvar::inspection {

// Stand-in until the string tables are wired in: the number itself keeps each
// text distinct.
std::string ResourceText(long number) {
  return std::to_string(number);
}

}  // namespace kenvar::inspection
