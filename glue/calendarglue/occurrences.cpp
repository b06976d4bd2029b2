// Occurrences of events: series, their removed occurrences (EXDATE) and their changed copies
// (RECURRENCE-ID), found, listed, edited and removed by span.
#include "glue/calendarglue/occurrences.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "glue/calendarglue/caltime.h"
#include "glue/calendarglue/itemfields.h"

namespace {

// A series is followed for at most this many occurrences from where it is asked for: a rule may
// run without end.
constexpr int kMostOccurrences = 20000;

bool isallday(icalcomponent* event) { return icalcomponent_get_dtstart(event).is_date != 0; }

QByteArray uidof(icalcomponent* event) {
  const char* uid = icalcomponent_get_uid(event);
  return uid != nullptr ? QByteArray(uid) : QByteArray();
}

double durationof(icalcomponent* event) {
  const double start = itemtime(event, ICAL_DTSTART_PROPERTY).value_or(0);
  if (const std::optional<double> end = itemtime(event, ICAL_DTEND_PROPERTY)) return *end - start;
  if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
    return icaldurationtype_as_int(icalproperty_get_duration(p));
  }
  return isallday(event) ? 86400 : 0;
}

std::vector<double> removedstarts(icalcomponent* series) {
  std::vector<double> starts;
  for (icalproperty* p = icalcomponent_get_first_property(series, ICAL_EXDATE_PROPERTY); p != nullptr;
       p = icalcomponent_get_next_property(series, ICAL_EXDATE_PROPERTY)) {
    if (const std::optional<double> s = secondsof(icalproperty_get_datetime_with_component(p, series))) {
      starts.push_back(*s);
    }
  }
  return starts;
}

// True when libical can follow the rule: one finer than daily that also filters by date or time
// (BYMONTH, BYDAY, BYSECOND, ...) may never match again, and libical would step through every
// second or minute to the end of its calendar looking for the next one.
bool followable(const icalrecurrencetype& rule) {
  if (rule.freq >= ICAL_DAILY_RECURRENCE) return true;
  for (const short* list : {rule.by_second, rule.by_minute, rule.by_hour, rule.by_day, rule.by_month_day,
                            rule.by_year_day, rule.by_week_no, rule.by_month, rule.by_set_pos}) {
    if (list[0] != ICAL_RECURRENCE_ARRAY_MAX) return false;
  }
  return true;
}

// The time from a time on in the series' own zone, for libical to follow a rule from.
icaltimetype skiptime(icaltimetype dtstart, double from) {
  icaltimetype skip = timeofseconds(from, dtstart.is_date != 0);
  if (dtstart.zone != nullptr) skip = icaltime_convert_to_zone(skip, const_cast<icaltimezone*>(dtstart.zone));
  return skip;
}

// The series' last start at or before a time, for a rule finer than daily (which has no filters,
// see followable): libical cannot skip such a rule to a time, so it follows the rule anew from
// this start instead. The steps count in the series' wall time, as libical steps.
icaltimetype laststepbefore(const icalrecurrencetype& rule, icaltimetype dtstart, double from) {
  constexpr int64_t kUnitSeconds[] = {1, 60, 3600};
  const int64_t step = kUnitSeconds[rule.freq] * std::max<int64_t>(rule.interval, 1);
  const int64_t wall = int64_t(icaltime_as_timet(skiptime(dtstart, from))) - int64_t(icaltime_as_timet(dtstart));
  const int64_t onstep = std::max<int64_t>(wall, 0) / step * step;
  icaltimetype start = dtstart;
  icaltime_adjust(&start, int(onstep / 86400), 0, 0, int(onstep % 86400));
  return start;
}

// Calls visit(start, removed) with each start the series' rule makes, from its first, until
// visit answers false; a series without a rule (or with one that cannot be followed) has its one
// start. A rule without a count can skip to the starts from a time on, so that a long series is
// followed where it is asked for.
template <class Visit>
void eachstart(icalcomponent* series, Visit visit, std::optional<double> from = std::nullopt) {
  const std::optional<double> first = itemtime(series, ICAL_DTSTART_PROPERTY);
  if (!first) return;
  icalproperty* rrule = icalcomponent_get_first_property(series, ICAL_RRULE_PROPERTY);
  const icalrecurrencetype rule = rrule != nullptr ? icalproperty_get_rrule(rrule) : icalrecurrencetype{};
  const icaltimetype dtstart = icalcomponent_get_dtstart(series);
  const bool skipping = from && *from > *first && rule.count == 0;
  const bool finerthandaily = rule.freq < ICAL_DAILY_RECURRENCE;
  icalrecur_iterator* iterator =
      rrule != nullptr && followable(rule)
          ? icalrecur_iterator_new(rule, skipping && finerthandaily ? laststepbefore(rule, dtstart, *from) : dtstart)
          : nullptr;
  if (iterator == nullptr) {
    visit(*first, false);
    return;
  }
  if (skipping && !finerthandaily) icalrecur_iterator_set_start(iterator, skiptime(dtstart, *from));
  const std::vector<double> removed = removedstarts(series);
  for (int i = 0; i < kMostOccurrences; ++i) {
    const std::optional<double> start = secondsof(icalrecur_iterator_next(iterator));
    if (!start) break;
    if (!visit(*start, std::find(removed.begin(), removed.end(), *start) != removed.end())) break;
  }
  icalrecur_iterator_free(iterator);
}

// The changed copies of the series' occurrences, with their original starts.
std::vector<std::pair<double, icalcomponent*>> detachedof(const storedcalendar& calendar, const QByteArray& uid) {
  std::vector<std::pair<double, icalcomponent*>> copies;
  for (icalcomponent* event : itemsof(calendar, ICAL_VEVENT_COMPONENT)) {
    if (uidof(event) != uid) continue;
    if (const std::optional<double> original = itemtime(event, ICAL_RECURRENCEID_PROPERTY)) {
      copies.emplace_back(*original, event);
    }
  }
  return copies;
}

icalcomponent* detachedat(const std::vector<std::pair<double, icalcomponent*>>& copies, double original) {
  for (const auto& [start, event] : copies) {
    if (start == original) return event;
  }
  return nullptr;
}

void removeevent(storedcalendar& calendar, icalcomponent* event) {
  icalcomponent_remove_component(calendar.vcalendar, event);
  icalcomponent_free(event);
}

// Removes the changed copies of occurrences at or after the start.
void removedetachedfrom(const eventoccurrence& o, double from) {
  for (const auto& [original, event] : detachedof(*o.calendar, uidof(o.series))) {
    if (original >= from) removeevent(*o.calendar, event);
  }
}

template <class Keep>
void keepremovedstarts(icalcomponent* series, Keep keep) {
  std::vector<icalproperty*> dropped;
  for (icalproperty* p = icalcomponent_get_first_property(series, ICAL_EXDATE_PROPERTY); p != nullptr;
       p = icalcomponent_get_next_property(series, ICAL_EXDATE_PROPERTY)) {
    const std::optional<double> s = secondsof(icalproperty_get_datetime_with_component(p, series));
    if (!s || !keep(*s)) dropped.push_back(p);
  }
  for (icalproperty* p : dropped) {
    icalcomponent_remove_property(series, p);
    icalproperty_free(p);
  }
}

// Ends the series' rule just before the start.
void endbefore(icalcomponent* series, double start) {
  icalproperty* p = icalcomponent_get_first_property(series, ICAL_RRULE_PROPERTY);
  icalrecurrencetype rule = icalproperty_get_rrule(p);
  rule.count = 0;
  rule.until = timeofseconds(start - 1, isallday(series));
  icalproperty_set_rrule(p, rule);
  keepremovedstarts(series, [&](double s) { return s < start; });
}

// Gives the event its own start and end, the series' duration apart.
void placeevent(icalcomponent* event, double start, double duration, bool allday) {
  removeproperties(event, ICAL_DURATION_PROPERTY);
  setitemtime(event, ICAL_DTSTART_PROPERTY, start, allday);
  setitemtime(event, ICAL_DTEND_PROPERTY, start + duration, allday);
}

icalcomponent* detach(const eventoccurrence& o) {
  icalcomponent* copy = icalcomponent_new_clone(o.series);
  for (icalproperty_kind kind : {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY}) {
    removeproperties(copy, kind);
  }
  const bool allday = isallday(o.series);
  setitemtime(copy, ICAL_RECURRENCEID_PROPERTY, o.original, allday);
  placeevent(copy, o.original, durationof(o.series), allday);
  icalcomponent_add_component(o.calendar->vcalendar, copy);
  return copy;
}

// The occurrences from this one on become a series of their own, with a new unique id.
icalcomponent* split(const eventoccurrence& o) {
  icalcomponent* later = icalcomponent_new_clone(o.series);
  const QByteArray uid = newuid().toUtf8();
  icalcomponent_set_uid(later, uid.constData());
  placeevent(later, o.original, durationof(o.series), isallday(o.series));
  icalproperty* rrule = icalcomponent_get_first_property(later, ICAL_RRULE_PROPERTY);
  if (icalrecurrencetype rule = icalproperty_get_rrule(rrule); rule.count > 0) {
    int before = 0;
    eachstart(o.series, [&](double start, bool) {
      if (start >= o.original) return false;
      ++before;
      return true;
    });
    rule.count = std::max(rule.count - before, 1);
    icalproperty_set_rrule(rrule, rule);
  }
  keepremovedstarts(later, [&](double s) { return s >= o.original; });
  for (const auto& [original, event] : detachedof(*o.calendar, uidof(o.series))) {
    if (original >= o.original) icalcomponent_set_uid(event, uid.constData());
  }
  endbefore(o.series, o.original);
  icalcomponent_add_component(o.calendar->vcalendar, later);
  return later;
}

bool isfirst(const eventoccurrence& o) {
  return o.original <= itemtime(o.series, ICAL_DTSTART_PROPERTY).value_or(o.original);
}

bool overlaps(double start, double end, double from, double to) {
  return start < to && (end > from || start >= from);
}

}  // namespace

bool isrecurring(icalcomponent* series) {
  return icalcomponent_get_first_property(series, ICAL_RRULE_PROPERTY) != nullptr;
}

double startof(const eventoccurrence& o) {
  return o.detached != nullptr ? itemtime(o.detached, ICAL_DTSTART_PROPERTY).value_or(o.original) : o.original;
}

double endof(const eventoccurrence& o) { return startof(o) + durationof(eventof(o)); }

std::optional<eventoccurrence> findoccurrence(calendarstore& store, const QString& uid, std::optional<double> date) {
  const storeditem series = findseries(store, uid);
  if (series.component == nullptr) return std::nullopt;
  const std::optional<double> first = itemtime(series.component, ICAL_DTSTART_PROPERTY);
  if (!first) return std::nullopt;
  const double wanted = date ? std::floor(*date) : *first;
  eventoccurrence o{series.calendar, series.component, nullptr, wanted};
  o.detached = detachedat(detachedof(*series.calendar, uidof(series.component)), wanted);
  if (o.detached != nullptr || wanted == *first) return o;
  bool found = false;
  eachstart(series.component, [&](double start, bool removed) {
    found = start == wanted && !removed;
    return start < wanted;
  });
  return found ? std::optional(o) : std::nullopt;
}

std::vector<eventoccurrence> occurrencesbetween(storedcalendar& calendar, double from, double to) {
  std::vector<eventoccurrence> found;
  for (icalcomponent* series : itemsof(calendar, ICAL_VEVENT_COMPONENT)) {
    if (icalcomponent_get_first_property(series, ICAL_RECURRENCEID_PROPERTY) != nullptr) continue;
    const auto copies = detachedof(calendar, uidof(series));
    eachstart(
        series,
        [&](double start, bool removed) {
          if (start >= to) return false;
          const eventoccurrence o{&calendar, series, detachedat(copies, start), start};
          if (!removed && overlaps(startof(o), endof(o), from, to)) found.push_back(o);
          return true;
        },
        from - std::max(durationof(series), 0.0));
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const eventoccurrence& a, const eventoccurrence& b) { return startof(a) < startof(b); });
  return found;
}

icalcomponent* editedevent(const eventoccurrence& o, int16_t span) {
  if (!isrecurring(o.series) || span == kAllOccurrences || (span == kFutureOccurrences && isfirst(o))) {
    return o.series;
  }
  if (span == kFutureOccurrences) return split(o);
  return o.detached != nullptr ? o.detached : detach(o);
}

void removeoccurrence(const eventoccurrence& o, int16_t span) {
  if (!isrecurring(o.series) || span == kAllOccurrences || (span == kFutureOccurrences && isfirst(o))) {
    removedetachedfrom(o, -INFINITY);
    removeevent(*o.calendar, o.series);
  } else if (span == kFutureOccurrences) {
    endbefore(o.series, o.original);
    removedetachedfrom(o, o.original);
  } else {
    additemtime(o.series, ICAL_EXDATE_PROPERTY, o.original, isallday(o.series));
    if (o.detached != nullptr) removeevent(*o.calendar, o.detached);
  }
}

void endrecurrence(const eventoccurrence& o) {
  for (icalproperty_kind kind : {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY}) {
    removeproperties(o.series, kind);
  }
  removedetachedfrom(o, -INFINITY);
}
