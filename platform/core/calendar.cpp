// Calendar arithmetic of the long date-time, proleptic Gregorian over 64-bit day counts.
#include "platform/core/calendar.h"

namespace {

// Converts between seconds since 1904 and calendar fields by way of a day count from 0000-03-01.
// Both directions split that count into 400-year eras of 146097 days and use floor division, so
// dates before 1904 or year 0 follow the same path as later ones.
constexpr SInt64 kSecondsPerDay = 86400;
// Rounds down where plain division truncates: floordiv(-1, 12) is -1 and floormod(-1, 12) is 11.
constexpr SInt64 floordiv(SInt64 a, SInt64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
constexpr SInt64 floormod(SInt64 a, SInt64 b) { return a - floordiv(a, b) * b; }

// Days from 0000-03-01 to the date (month 1 .. 12): years start in March so that the leap day
// falls last.
constexpr SInt64 daysfromcivil(SInt64 year, SInt64 month, SInt64 day) {
  if (month <= 2) --year;
  const SInt64 era = floordiv(year, 400);
  const SInt64 yearofera = year - era * 400;
  const SInt64 shiftedmonth = month > 2 ? month - 3 : month + 9;
  const SInt64 dayofyear = (153 * shiftedmonth + 2) / 5 + day - 1;
  const SInt64 dayofera = yearofera * 365 + yearofera / 4 - yearofera / 100 + dayofyear;
  return era * 146097 + dayofera;
}

constexpr SInt64 kDaysFrom0000To1904 = daysfromcivil(1904, 1, 1);

}  // namespace

int DaysInMonth(SInt64 year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = floormod(year, 4) == 0 && (floormod(year, 100) != 0 || floormod(year, 400) == 0);
  return month == 2 && leap ? 29 : kDays[(month - 1) % 12];
}

SInt64 LongDateToSeconds(const LongDateRec& date) {
  const SInt64 months = date.month - 1;
  const SInt64 year = date.year + floordiv(months, 12);
  // The month is normalized first and the day added as a plain count, so day 0 of March is the
  // last day of February.
  const SInt64 days = daysfromcivil(year, floormod(months, 12) + 1, 1) - kDaysFrom0000To1904 + (date.day - 1);
  return days * kSecondsPerDay + date.hour * 3600 + date.minute * 60 + date.second;
}

LongDateRec LongSecondsToDate(SInt64 seconds) {
  const SInt64 days = floordiv(seconds, kSecondsPerDay) + kDaysFrom0000To1904;
  const SInt64 within = floormod(seconds, kSecondsPerDay);
  const SInt64 era = floordiv(days, 146097);
  const SInt64 dayofera = days - era * 146097;
  const SInt64 yearofera = (dayofera - dayofera / 1460 + dayofera / 36524 - dayofera / 146096) / 365;
  const SInt64 dayofyear = dayofera - (365 * yearofera + yearofera / 4 - yearofera / 100);
  // Five months from March have 153 days. Day 31 gives (155 + 2) / 153 = 1, which is April.
  const SInt64 shiftedmonth = (5 * dayofyear + 2) / 153;
  LongDateRec date;
  date.day = dayofyear - (153 * shiftedmonth + 2) / 5 + 1;
  date.month = shiftedmonth < 10 ? shiftedmonth + 3 : shiftedmonth - 9;
  date.year = yearofera + era * 400 + (date.month <= 2);
  date.hour = within / 3600;
  date.minute = within / 60 % 60;
  date.second = within % 60;
  // Day 0 gives 5 + 1 = 6, Friday.
  date.dayOfWeek = floormod(floordiv(seconds, kSecondsPerDay) + 5, 7) + 1;  // 1904-01-01 was a Friday
  return date;
}
