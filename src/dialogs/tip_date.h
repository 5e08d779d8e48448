#pragma once
// The date and time a tip was calibrated, as the probe set stores it, and
// the text the tip list shows for it (the locale's general date form).
// Accepted forms: "2026-01-15 09:30:00" (ISO, time optional, "T" allowed
// between date and time) and "1/15/2026 9:30:00 AM" (month first, seconds and
// AM/PM optional). A value that is not a real date gives nothing.

#include <optional>
#include <string>
#include <string_view>

namespace kenvar::dialogs {

struct TipDate {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
  friend bool operator==(const TipDate&, const TipDate&) = default;
};

std::optional<TipDate> ParseTipDate(std::string_view text);

// The general date form of `locale_id`: month first with a 12-hour clock for
// US English (1033), "2026-01-15 09:30:00" elsewhere; the time is left out
// at midnight.
std::string GeneralDateText(const TipDate& date, long locale_id);

}  // namespace kenvar::dialogs
