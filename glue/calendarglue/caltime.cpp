// Times of the calendar store: seconds since the reference date to and from iCalendar times.
#include "glue/calendarglue/caltime.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

constexpr double kReferenceDate = 978307200;  // 2001-01-01 00:00 UTC in Unix seconds

// Unix seconds, kept within what the C library can break down; a host's NaN is the reference date.
time_t unixseconds(double seconds) {
  constexpr double kLimit = 253402300799.0 - kReferenceDate;  // 9999-12-31 23:59:59
  return time_t(std::floor(std::isnan(seconds) ? 0 : std::clamp(seconds, -kLimit, kLimit)) + kReferenceDate);
}

}  // namespace

std::optional<double> secondsof(icaltimetype time) {
  if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time)) return std::nullopt;
  const icaltimezone* zone = time.zone != nullptr ? time.zone : icaltimezone_get_utc_timezone();
  return double(icaltime_as_timet_with_zone(time, zone)) - kReferenceDate;
}

icaltimetype timeofseconds(double seconds, bool date) {
  return icaltime_from_timet_with_zone(unixseconds(seconds), date ? 1 : 0, icaltimezone_get_utc_timezone());
}

QString datetext(double seconds) {
  const time_t moment = unixseconds(seconds);
  std::tm parts{};
  gmtime_r(&moment, &parts);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &parts);
  return QString::fromLatin1(text);
}

double secondsnow() { return double(std::time(nullptr)) - kReferenceDate; }

bool samelocalday(double first, double second) {
  const time_t a = unixseconds(first), b = unixseconds(second);
  std::tm one{}, other{};
  localtime_r(&a, &one);
  localtime_r(&b, &other);
  return one.tm_year == other.tm_year && one.tm_yday == other.tm_yday;
}
