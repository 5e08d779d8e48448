#pragma once
// The values of kenvar's options as the dialogs' boxes take them. A box's
// key filter drops what it does not accept ("e", "-" where a box takes no
// sign), so a number is checked here and typed in plain decimal form, or
// refused: the value the command line gives is the value the box holds.

#include <initializer_list>
#include <string>
#include <vector>

namespace kenvar::app {

struct NumberRange {
  double low;
  double high;
};

// Lengths and positions on a machine's scale, in millimetres or inches.
inline constexpr NumberRange kCoordinate{-100000, 100000};
// A tolerance is a width: a plus or minus tolerance from 0.
inline constexpr NumberRange kTolerance{0, 1000};
// A tolerance written with its sign (the inspection report's cells).
inline constexpr NumberRange kSignedTolerance{-1000, 1000};

// `text` as a finite number within `range`, in plain decimal ("1e3" is
// "1000", "1e-9" is "0.000000001", "-0" is "0") into `typed`; "" or why
// it is refused.
std::string TakeNumber(const std::string& text, NumberRange range, std::string& typed);

// A minus tolerance is written with its sign or without ("-0.05" and
// "0.05" are both 0.05 below the nominal); typed as its width.
std::string TakeMinusTolerance(const std::string& text, std::string& typed);

// The comma-separated fields of `text`, empty ones kept.
std::vector<std::string> Fields(const std::string& text);

// `value` when it is one of `allowed` (into `field`); else why not, naming
// the option `what`.
std::string OneOf(std::string& field, const std::string& value,
                  std::initializer_list<const char*> allowed, const std::string& what);

}  // namespace kenvar::app
