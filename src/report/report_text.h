#pragma once
// The fixed-width texts of the target scan report's result list: cells
// padded to a width, centred headings and the tolerance marks of the
// out-of-tolerance column.

#include <string>
#include <string_view>

namespace kenvar::report {

// Width of the value columns and of the out-of-tolerance column.
inline constexpr int kValueWidth = 12;
inline constexpr int kMarkWidth = 10;

// Longer than `iLen`: iLen "*". Otherwise padded with blanks to iLen, on the
// right when bLeftJust, on the left otherwise.
std::string JustText(std::string_view sText, bool bLeftJust, int iLen);
// The value formatted with the pattern `sFrm`, right-aligned in iLen.
std::string RJustStor(double dValue, std::string_view sFrm, int iLen);
// Centred in `width`; of the odd blank the larger half (rounded half to
// even) goes after the text: "abc" in 10 gets 3 blanks before and 4 after.
std::string CenterText(std::string_view text, int width);

struct Tolerances {
  double plus = 0;
  double minus = 0;
  bool operator==(const Tolerances&) const = default;
};

// How far the deviation lies beyond its tolerance (0 inside it).
double Excess(double deviation, const Tolerances& tolerances);

// The out-of-tolerance cell: nothing for a deviation of 0, "+" to "++++"
// (or "-" to "----") by quarters of the tolerance inside it, otherwise the
// excess formatted with `linear_format`.
std::string ToleranceMark(double deviation, double excess, const Tolerances& tolerances,
                          std::string_view linear_format);

}  // namespace kenvar::report
