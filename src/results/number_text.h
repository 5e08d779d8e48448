#pragma once
// Numbers as the results files write them: plain decimal notation (never an
// exponent, which QIF's decimals do not allow), "." whatever the locale, up
// to ten decimals with trailing zeros dropped ("0.05", "-12.5", "0").

#include <string>

namespace kenvar::results {

void AppendNumber(std::string& out, double value);
std::string NumberText(double value);

}  // namespace kenvar::results
