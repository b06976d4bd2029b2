// Recurrence rules as text: the frequency, the days of the week or month, the numbered weekdays,
// the months and the end, as "every 2 weeks on days \"2,4\" repeat 5 times".
#include <array>
#include <vector>

#include <QStringList>

#include "glue/calendarglue/caltime.h"
#include "glue/calendarglue/recurrence.h"

namespace {

// Builds one phrase from the first RRULE of a calendar component. recurrencetext picks the
// frequency words from a table, then appends the days, the months and the end in that order. Each
// later piece begins with its own space, so the pieces join without separators. The helpers turn
// libical's fixed lists into vectors and its numbers into English words.
struct frequencywords {
  icalrecurrencetype_frequency frequency;
  const char* once;   // interval 1
  const char* every;  // any other interval
};

constexpr std::array<frequencywords, 4> kFrequencyWords = {{
    {ICAL_DAILY_RECURRENCE, "daily", "every %1 days"},
    {ICAL_WEEKLY_RECURRENCE, "weekly", "every %1 weeks"},
    {ICAL_MONTHLY_RECURRENCE, "monthly", "every %1 months"},
    {ICAL_YEARLY_RECURRENCE, "yearly", "every %1 years"},
}};

constexpr std::array kOrdinals = {"first", "second", "third", "fourth"};
constexpr std::array kWeekdays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};

// The values of a libical list, which ends at its array end or at the end marker.
template <size_t N>
std::vector<short> valuesof(const short (&list)[N]) {
  std::vector<short> values;
  for (const short value : list) {
    if (value == ICAL_RECURRENCE_ARRAY_MAX) break;
    values.push_back(value);
  }
  return values;
}

// " on day 2", or " on days \"2,4\"".
QString dayswritten(const std::vector<int>& days) {
  if (days.size() == 1) return QStringLiteral(" on day %1").arg(days[0]);
  QStringList numbers;
  for (const int day : days) numbers << QString::number(day);
  return QStringLiteral(" on days \"%1\"").arg(numbers.join(QLatin1Char(',')));
}

// Week 1 sits at index 0, so 4 gives "fourth"; a number the table has no word for gives an empty
// string instead of reading past its end.
QString ordinal(int week) {
  if (week < 0) return QStringLiteral("last");
  return week >= 1 && week <= int(kOrdinals.size()) ? QLatin1String(kOrdinals[size_t(week - 1)]) : QString();
}

// Days count from 1 for Sunday, as libical numbers them: 3 reads index 2, "Tuesday".
QString weekday(int day) {
  return day >= 1 && day <= int(kWeekdays.size()) ? QLatin1String(kWeekdays[size_t(day - 1)]) : QString();
}

QString numberedweekdays(const std::vector<short>& days) {
  QString text;
  for (size_t i = 0; i < days.size(); ++i) {
    // Each value packs a week position and a weekday into one short, which libical's two functions
    // take apart: 2TU gives " on the second Tuesday", and a following -1FR adds " and the last
    // Friday" without "the", as " and last Friday".
    text += QStringLiteral("%1%2 %3")
                .arg(QLatin1String(i == 0 ? " on the " : " and "))
                .arg(ordinal(icalrecurrencetype_day_position(days[i])))
                .arg(weekday(icalrecurrencetype_day_day_of_week(days[i])));
  }
  return text;
}

QString monthswritten(const std::vector<short>& months) {
  QString text;
  for (size_t i = 0; i < months.size(); ++i) {
    // libical may mark a month as a leap month inside the same number, so the plain month is
    // extracted before it serves as an index: 3 and 9 give " in March and September".
    const int month = icalrecurrencetype_month_month(months[i]);
    text += QLatin1String(i == 0 ? " in " : " and ") +
            (month >= 1 && month <= 12 ? QLatin1String(kMonths[size_t(month - 1)]) : QString());
  }
  return text;
}

}  // namespace

QString recurrencetext(icalcomponent* series) {
  icalproperty* p = icalcomponent_get_first_property(series, ICAL_RRULE_PROPERTY);
  if (p == nullptr) return {};
  const icalrecurrencetype rule = icalproperty_get_rrule(p);
  QString text;
  for (const frequencywords& words : kFrequencyWords) {
    if (words.frequency != rule.freq) continue;
    // An interval of 0 or 1 takes the fixed word; weekly with interval 2 gives "every 2 weeks".
    text = rule.interval <= 1 ? QLatin1String(words.once) : QString::fromLatin1(words.every).arg(rule.interval);
  }
  const std::vector<short> byday = valuesof(rule.by_day);
  const std::vector<short> bymonthday = valuesof(rule.by_month_day);
  // Weekly days are written as numbers, not names: MO and WE become 2 and 4.
  if (rule.freq == ICAL_WEEKLY_RECURRENCE && !byday.empty()) {
    std::vector<int> days;
    for (const short day : byday) days.push_back(icalrecurrencetype_day_day_of_week(day));
    text += dayswritten(days);
  } else if (rule.freq == ICAL_MONTHLY_RECURRENCE && !bymonthday.empty()) {
    // For a monthly rule the days of the month win over numbered weekdays, which are written only
    // when this list is empty.
    text += dayswritten(std::vector<int>(bymonthday.begin(), bymonthday.end()));
  } else if (rule.freq == ICAL_MONTHLY_RECURRENCE || rule.freq == ICAL_YEARLY_RECURRENCE) {
    text += numberedweekdays(byday);
  }
  if (rule.freq == ICAL_YEARLY_RECURRENCE) text += monthswritten(valuesof(rule.by_month));
  // An end date wins over a count, so at most one ending is written.
  if (!icaltime_is_null_time(rule.until)) {
    text += QStringLiteral(" until ") + datetext(secondsof(rule.until).value_or(0));
  } else if (rule.count > 0) {
    text += QStringLiteral(" repeat %1 times").arg(rule.count);
  }
  return text;
}
