/*
 * Builds the fixed-width cells of the result list. Text is padded or replaced with stars when it
 * does not fit, headings are centred, and each deviation is marked either by quarters of its
 * tolerance or by its signed excess. Excess and ToleranceMark both measure a minus tolerance by
 * its size, however the host signs it.
 */
#include "report/report_text.h"

#include <cmath>

#include "platform/number_format.h"

namespace kenvar::report {
namespace {

// The mark of a deviation inside its tolerance: one sign per started quarter.
std::string QuarterMark(double size, double tolerance, char sign) {
  // For example, with tolerance 0.1 and size 0.06: not ≤ 0.025 or ≤ 0.05 but ≤ 0.075, so 3 signs,
  // "+++ ". The mark is always 4 characters with its signs on the left.
  int signs = 4;
  if (size <= 0.25 * tolerance) {
    signs = 1;
  } else if (size <= 0.5 * tolerance) {
    signs = 2;
  } else if (size <= 0.75 * tolerance) {
    signs = 3;
  }
  std::string mark(4, ' ');
  mark.replace(0, signs, std::string(signs, sign));
  return mark;
}

// A host may keep its minus tolerance signed (-0.05) or as a size (0.05):
// either way the deviation is measured against its size.
double MinusSize(const Tolerances& tolerances) {
  return std::abs(tolerances.minus);
}

}  // namespace

std::string JustText(std::string_view sText, bool bLeftJust, int iLen) {
  // A negative width counts as 0, so only empty text fits and anything else gives "".
  const auto width = static_cast<std::size_t>(iLen < 0 ? 0 : iLen);
  if (sText.size() > width) return std::string(width, '*');
  std::string text;
  text.reserve(width);
  if (!bLeftJust) text.append(width - sText.size(), ' ');
  text.append(sText);
  if (bLeftJust) text.append(width - sText.size(), ' ');
  return text;
}

std::string RJustStor(double dValue, std::string_view sFrm, int iLen) {
  return JustText(platform::FormatNumber(dValue, sFrm), false, iLen);
}

std::string CenterText(std::string_view text, int width) {
  const auto size = static_cast<std::size_t>(width < 0 ? 0 : width);
  if (text.size() > size) return std::string(size, '*');
  const std::size_t spare = size - text.size();
  // Half the spare rounded half to even.
  const std::size_t after = spare % 2 == 0 ? spare / 2 : spare / 2 + (spare / 2) % 2;
  std::string centred(spare - after, ' ');
  centred.append(text);
  centred.append(after, ' ');
  return centred;
}

double Excess(double deviation, const Tolerances& tolerances) {
  // The result keeps its sign. With plus 0.05 and minus -0.05, a deviation of -0.08 gives -0.03
  // and one of 0.07 gives 0.02.
  if (deviation > tolerances.plus) return deviation - tolerances.plus;
  if (deviation < -MinusSize(tolerances)) return deviation + MinusSize(tolerances);
  return 0;
}

std::string ToleranceMark(double deviation, double excess, const Tolerances& tolerances,
                          std::string_view linear_format) {
  if (deviation == 0) return CenterText("", kMarkWidth);
  // The tests are strict, so a deviation exactly equal to a tolerance takes the excess branch,
  // where Excess gives 0.
  if (deviation > 0 && deviation < tolerances.plus) {
    return CenterText(QuarterMark(deviation, tolerances.plus, '+'), kMarkWidth);
  }
  if (deviation < 0 && -deviation < MinusSize(tolerances)) {
    return CenterText(QuarterMark(-deviation, MinusSize(tolerances), '-'), kMarkWidth);
  }
  return JustText(platform::FormatNumber(excess, linear_format), true, kMarkWidth);
}

}  // namespace kenvar::report
