// Calibration dates of probe tips: what counts as a date and how the tip
// list writes it.
#include "dialogs/tip_date.h"

#include <gtest/gtest.h>

#include <string>

namespace kenvar::dialogs {
namespace {

// One stored calibration value and the text each of the two locales passed to GeneralDateText
// should give for it.
struct DateCase {
  const char* stored;
  // Also the signal for rejection: the test expects ParseTipDate to fail exactly when this is
  // empty.
  std::string us_text;  // "" when the value is not a date
  std::string iso_text;
};

class TipDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(TipDates, ReadAndWrittenInTheGeneralForm) {
  const DateCase& c = GetParam();
  const auto date = ParseTipDate(c.stored);
  // The stored value goes into the failure message, so a mismatch names the case that broke.
  ASSERT_EQ(date.has_value(), !c.us_text.empty()) << c.stored;
  // Rejected cases end here, before the empty optional would be dereferenced.
  if (!date) return;
  EXPECT_EQ(c.us_text, GeneralDateText(*date, 1033));
  EXPECT_EQ(c.iso_text, GeneralDateText(*date, 1031));
}

// A midnight time is left out of the written text, so " 12/31/2025 12:00:00 AM " gives
// "12/31/2025". Surrounding spaces are accepted, but trailing words, hour 24, "13:00 PM" and
// 2023-02-29 (not a leap year) are rejected.
INSTANTIATE_TEST_SUITE_P(
    Dates, TipDates,
    ::testing::Values(DateCase{"2026-01-15 09:30:00", "1/15/2026 9:30:00 AM",
                               "2026-01-15 09:30:00"},
                      DateCase{"2026-01-15T21:05", "1/15/2026 9:05:00 PM", "2026-01-15 21:05:00"},
                      DateCase{"2024-02-29", "2/29/2024", "2024-02-29"},
                      DateCase{" 12/31/2025 12:00:00 AM ", "12/31/2025", "2025-12-31"},
                      DateCase{"7/4/2025 12:15 PM", "7/4/2025 12:15:00 PM", "2025-07-04 12:15:00"},
                      DateCase{"2023-02-29", "", ""}, DateCase{"2026-13-01", "", ""},
                      DateCase{"13/1/2026", "", ""}, DateCase{"1/15/2026 13:00 PM", "", ""},
                      DateCase{"2026-01-15 24:00", "", ""}, DateCase{"yesterday", "", ""},
                      DateCase{"", "", ""}, DateCase{"2026-01-15 09:30 extra", "", ""}));

}  // namespace
}  // namespace kenvar::dialogs
