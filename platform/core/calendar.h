// The long date-time: seconds since 1904-01-01 00:00 (local wall time) and its calendar fields.
#pragma once

#include "platform/core/mactypes.h"

// A calendar record. Converting to seconds takes fields beyond their ranges as carries into the
// next larger field (month 13 is January of the next year, minute -1 the last minute of the hour
// before); converting from seconds fills every field in range.
struct LongDateRec {
  SInt64 year = 1904;
  SInt64 month = 1;      // 1 January
  SInt64 day = 1;
  SInt64 hour = 0;
  SInt64 minute = 0;
  SInt64 second = 0;
  SInt64 dayOfWeek = 6;  // 1 Sunday .. 7 Saturday; ignored when converting to seconds
};

SInt64 LongDateToSeconds(const LongDateRec& date);
LongDateRec LongSecondsToDate(SInt64 seconds);

// The number of days of the month (1 .. 12) of the year, by the Gregorian rules.
int DaysInMonth(SInt64 year, int month);
