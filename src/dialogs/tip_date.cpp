/*
 * Parses a tip's stored calibration date in one of two forms and prints it as the tip list's date
 * text. A Reader walks the text field by field and latches a failure instead of stopping, so each
 * parser reads every field and checks Ok, AtEnd and IsValid only once at the end. ParseTipDate
 * chooses the month-first parser whenever a "/" appears, and the ISO parser otherwise.
 */
#include "dialogs/tip_date.h"

#include <cctype>
#include <cstdio>

#include "platform/text_util.h"

namespace kenvar::dialogs {
namespace {

constexpr long kUsEnglish = 1033;

// Reads the text one field at a time; every read fails once anything failed.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Reads at most max_digits digits and fails when fewer than min_digits are found; with no digits
  // the value is 0. For example, Number(4, 4) on "20261" returns 2026 and leaves "1" unread.
  int Number(int min_digits, int max_digits) {
    int value = 0;
    int digits = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) &&
           digits < max_digits) {
      value = value * 10 + (text_[pos_++] - '0');
      ++digits;
    }
    if (digits < min_digits) ok_ = false;
    return value;
  }
  // Consumes ch only when it comes next; unlike Expect, a miss never fails the reader.
  bool Take(char ch) {
    if (pos_ < text_.size() && text_[pos_] == ch) {
      ++pos_;
      return true;
    }
    return false;
  }
  void Expect(char ch) {
    if (!Take(ch)) ok_ = false;
  }
  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  bool AtEnd() const { return pos_ == text_.size(); }
  // "AM" or "PM" in any case; -1 when neither follows.
  int Meridiem() {
    // Fewer than two characters left means no AM or PM can follow.
    if (text_.size() - pos_ < 2) return -1;
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
    const char second =
        static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_ + 1])));
    if (second != 'M' || (first != 'A' && first != 'P')) return -1;
    pos_ += 2;
    return first == 'P' ? 1 : 0;
  }
  bool Ok() const { return ok_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

bool IsLeapYear(int year) {
  // Century years are leap years only when divisible by 400: 1900 is not a leap year, 2000 is.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValid(const TipDate& d) {
  // Number never yields a negative value, so hour, minute and second only need upper bounds.
  return d.year >= 100 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month) && d.hour <= 23 && d.minute <= 59 && d.second <= 59;
}

// "9:30[:00] [AM|PM]" after the date; nothing at all is midnight.
void ReadTime(Reader& in, TipDate& date, bool clock_12_allowed) {
  in.SkipBlanks();
  // With a date alone, the time stays 00:00:00.
  if (in.AtEnd()) return;
  date.hour = in.Number(1, 2);
  in.Expect(':');
  date.minute = in.Number(2, 2);
  if (in.Take(':')) date.second = in.Number(2, 2);
  in.SkipBlanks();
  // ISO text takes no AM or PM, so a trailing "AM" is left unread and then fails the AtEnd check.
  if (!clock_12_allowed) return;
  if (const int pm = in.Meridiem(); pm >= 0) {
    if (date.hour < 1 || date.hour > 12) {
      date.hour = 99;  // rejected by IsValid
      return;
    }
    // 12 AM becomes 0, 12 PM stays 12, and 9 PM becomes 21.
    date.hour = date.hour % 12 + 12 * pm;
  }
}

std::optional<TipDate> ParseIso(std::string_view text) {
  Reader in(text);
  TipDate date;
  date.year = in.Number(4, 4);
  in.Expect('-');
  date.month = in.Number(1, 2);
  in.Expect('-');
  date.day = in.Number(1, 2);
  // The "T" between date and time is optional, as in "2026-01-15T09:30".
  in.Take('T');
  ReadTime(in, date, false);
  in.SkipBlanks();
  if (!in.Ok() || !in.AtEnd() || !IsValid(date)) return std::nullopt;
  return date;
}

std::optional<TipDate> ParseMonthFirst(std::string_view text) {
  Reader in(text);
  TipDate date;
  date.month = in.Number(1, 2);
  in.Expect('/');
  date.day = in.Number(1, 2);
  in.Expect('/');
  date.year = in.Number(4, 4);
  ReadTime(in, date, true);
  in.SkipBlanks();
  if (!in.Ok() || !in.AtEnd() || !IsValid(date)) return std::nullopt;
  return date;
}

}  // namespace

std::optional<TipDate> ParseTipDate(std::string_view text) {
  text = platform::TrimSpaces(text);
  // A "/" anywhere in the text chooses the month-first form.
  if (text.find('/') != std::string_view::npos) return ParseMonthFirst(text);
  return ParseIso(text);
}

std::string GeneralDateText(const TipDate& d, long locale_id) {
  const bool midnight = d.hour == 0 && d.minute == 0 && d.second == 0;
  char buffer[48];
  if (locale_id == kUsEnglish) {
    int length = std::snprintf(buffer, sizeof buffer, "%d/%d/%d", d.month, d.day, d.year);
    if (!midnight) {
      // Hours 0 and 12 both print as 12: 00:05 gives "12:05:00 AM" and 13:30 gives "1:30:00 PM".
      const int hour12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
      std::snprintf(buffer + length, sizeof buffer - length, " %d:%02d:%02d %s", hour12, d.minute,
                    d.second, d.hour < 12 ? "AM" : "PM");
    }
    return buffer;
  }
  // Gives zero-padded output such as "2026-01-15 09:30:00", without the time at midnight.
  int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
  if (!midnight) {
    std::snprintf(buffer + length, sizeof buffer - length, " %02d:%02d:%02d", d.hour, d.minute,
                  d.second);
  }
  return buffer;
}

}  // namespace kenvar::dialogs
