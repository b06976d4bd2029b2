// Recurrence rules made from recurrence records: the frequency of the kind, the interval, the
// end by count or date, and the days, numbered weekday and months of the detailed forms, written
// as RRULE text (days of the week 1 Sunday to 7 Saturday).
#include <array>
#include <optional>
#include <span>

#include <QStringList>

#include "glue/calendarglue/caltime.h"
#include "glue/calendarglue/gluetext.h"
#include "glue/calendarglue/recurrence.h"
#include "glue/calendarglue/results.h"

namespace {

// Turns a recurrence record into the RRULE of a series. requestof first decides whether the rule
// is kept, removed or set, and for a set builds the rule as text with the help of detailparts; the
// list helpers report bad numbers through a shared problem text. setrecurrence then acts on that
// request, and touches the series only once the whole record has been read without a problem.
// Saving the calendar is left to the caller.
enum class frequency { none, daily, weekly, monthly, yearly };

struct recurrencekind {
  int16_t kind;
  frequency made;
  bool detailed;  // the kind that takes days, weeks or months
};

// Weekly, monthly and yearly have a detailed and a plain kind each; both daily kinds are plain, so
// detailparts is not reached for them.
constexpr std::array<recurrencekind, 8> kRecurrenceKinds = {{
    {11071, frequency::daily, false},
    {11076, frequency::daily, false},
    {11406, frequency::weekly, true},
    {11407, frequency::weekly, false},
    {11230, frequency::monthly, true},
    {11231, frequency::monthly, false},
    {11420, frequency::yearly, true},
    {11421, frequency::yearly, false},
}};

// Indexed by the value of frequency, so both must keep the same order.
constexpr std::array kFrequencyNames = {"", "DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
// Indexed by day minus 1: day 1 is SU, day 7 is SA.
constexpr std::array kWeekdayNames = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// What the record asks of the rule.
struct rulerequest {
  // Keep is the default, so an empty request leaves the series alone.
  enum class change { keep, remove, set } what = change::keep;
  QString rule;     // RRULE text to set
  QString problem;  // why the record makes no rule
};

// A number out of range still joins the list, but the problem it sets makes setrecurrence refuse
// the whole record, so that text is not used. With several bad numbers the last one is reported.
QString numberlist(std::span<const uint8_t> numbers, unsigned largest, QString* problem, const char* what) {
  QStringList list;
  for (const uint8_t n : numbers) {
    if (n < 1 || n > largest) *problem = QStringLiteral("%1 %2 is out of range.").arg(QLatin1String(what)).arg(n);
    list << QString::number(n);
  }
  return list.join(QLatin1Char(','));
}

QString weekdaylist(std::span<const uint8_t> days, QString* problem) {
  QStringList list;
  for (const uint8_t day : days) {
    if (day < 1 || day > 7) {
      *problem = QStringLiteral("Weekday %1 is out of range.").arg(day);
      // Leaves at once, since such a day would index past the ends of kWeekdayNames.
      return {};
    }
    list << QLatin1String(kWeekdayNames[day - 1]);
  }
  return list.join(QLatin1Char(','));
}

// The detailed parts: days of the week or month, the numbered weekday, the months.
QString detailparts(frequency made, const CalRecurrenceRecord& record, QString* problem) {
  const std::span<const uint8_t> days = bytesuptozero(record.days);
  const std::span<const uint8_t> months = bytesuptozero(record.months);
  // A weekly rule has no use for a week of the month, so there the number is ignored and the days
  // are taken as a plain list.
  const bool numbered = record.weekofmonth != 0 && made != frequency::weekly;
  QString parts;
  if (numbered) {
    // The empty test must come first, as days[0] is read right after it. A numbered rule uses the
    // first day alone.
    if (days.empty() || days[0] < 1 || days[0] > 7 || record.weekofmonth > 5) {
      *problem = QStringLiteral("The weekday or week of the month is out of range.");
      return {};
    }
    // Any negative week means the last one: week -3 with day 6 gives BYDAY=-1FR.
    const int week = record.weekofmonth < 0 ? -1 : record.weekofmonth;
    parts += QStringLiteral(";BYDAY=%1%2").arg(week).arg(QLatin1String(kWeekdayNames[days[0] - 1]));
  } else if (made == frequency::weekly && !days.empty()) {
    parts += QStringLiteral(";BYDAY=") + weekdaylist(days, problem);
  } else if (made == frequency::monthly && !days.empty()) {
    parts += QStringLiteral(";BYMONTHDAY=") + numberlist(days, 31, problem, "Day");
  }
  // Added beside a numbered weekday too: a yearly record with week 4, day 5 and month 11 gives
  // ;BYDAY=4TH;BYMONTH=11, the fourth Thursday of November.
  if (made == frequency::yearly && !months.empty()) {
    parts += QStringLiteral(";BYMONTH=") + numberlist(months, 12, problem, "Month");
  }
  return parts;
}

// Kind 11406 with interval 2, days 2 and 4 and 5 occurrences gives
// FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;COUNT=5.
rulerequest requestof(const CalRecurrenceRecord& record, bool allday) {
  if (record.kind == kRemoveRecurrenceKind) return {rulerequest::change::remove, {}, {}};
  const bool detailed = record.weekofmonth != 0 || record.days[0] != 0 || record.months[0] != 0;
  const recurrencekind* kind = nullptr;
  for (const recurrencekind& entry : kRecurrenceKinds) {
    if (entry.kind == record.kind) kind = &entry;
  }
  // Kind 0 removes the rule only when the record has no details; with details it finds no table
  // entry and the rule is kept.
  if (!detailed && record.kind == 0) return {rulerequest::change::remove, {}, {}};
  // Details on a plain kind, such as days with 11407, also leave the rule as it is.
  if (kind == nullptr || (detailed && !kind->detailed)) return {};
  rulerequest request{rulerequest::change::set, {}, {}};
  if (record.interval < 1) {
    request.problem = QStringLiteral("The interval must be 1 or more.");
    return request;
  }
  request.rule = QStringLiteral("FREQ=%1;INTERVAL=%2")
                     .arg(QLatin1String(kFrequencyNames[size_t(kind->made)]))
                     .arg(record.interval);
  if (detailed) request.rule += detailparts(kind->made, record, &request.problem);
  // A count wins over an end date, because an RRULE may not carry both COUNT and UNTIL.
  if (record.occurrences > 0) {
    request.rule += QStringLiteral(";COUNT=%1").arg(record.occurrences);
  } else if (record.enddate != 0) {
    // The end follows the series in being a day or a time, as UNTIL must be of the same type as
    // DTSTART. The _r form returns a buffer that the caller frees.
    char* until = icaltime_as_ical_string_r(timeofseconds(record.enddate, allday));
    request.rule += QStringLiteral(";UNTIL=") + QString::fromLatin1(until);
    icalmemory_free_buffer(until);
  }
  return request;
}

void removerule(icalcomponent* series) {
  while (icalproperty* p = icalcomponent_get_first_property(series, ICAL_RRULE_PROPERTY)) {
    icalcomponent_remove_property(series, p);
    icalproperty_free(p);
  }
}

}  // namespace

int16_t setrecurrence(icalcomponent* series, const CalRecurrenceRecord& record) {
  // The series needs its DTSTART by now, since that decides whether an end date is written as a
  // day.
  const rulerequest request = requestof(record, icalcomponent_get_dtstart(series).is_date != 0);
  if (!request.problem.isEmpty()) {
    return calrefused(QStringLiteral("The recurrence could not be saved."), request.problem);
  }
  if (request.what == rulerequest::change::keep) return kCalDone;
  // Done for a set as well, so that the new rule replaces the old one instead of standing beside
  // it.
  removerule(series);
  if (request.what == rulerequest::change::set) {
    const QByteArray rule = request.rule.toLatin1();
    icalcomponent_add_property(series, icalproperty_new_rrule(icalrecurrencetype_from_string(rule.constData())));
  }
  return kCalDone;
}
