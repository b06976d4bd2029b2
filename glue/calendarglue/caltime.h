// Times of the calendar store: seconds since the reference date (2001-01-01 00:00 UTC) to and from
// iCalendar times, and their text form.
#pragma once

#include <optional>

#include <QString>
#include <libical/ical.h>

// Seconds of an iCalendar time (a floating time read as UTC); none for the null time.
std::optional<double> secondsof(icaltimetype time);
// The UTC time, or the date (a day without time) of those seconds.
icaltimetype timeofseconds(double seconds, bool date);
// "2001-01-01 00:00:00 +0000": UTC, the fraction dropped.
QString datetext(double seconds);
double secondsnow();
// True when the two moments fall on the same day of the local time zone.
bool samelocalday(double first, double second);
