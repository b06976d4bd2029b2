// The text of each property of an event occurrence.
#include "glue/calendarglue/eventfields.h"

#include <QStringList>

#include "glue/calendarglue/alarms.h"
#include "glue/calendarglue/itemfields.h"
#include "glue/calendarglue/recurrence.h"

namespace {

// The attendees' names (CN), or their addresses where they have none, one a line.
QString attendeestext(icalcomponent* event) {
  QStringList names;
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_ATTENDEE_PROPERTY); p != nullptr;
       p = icalcomponent_get_next_property(event, ICAL_ATTENDEE_PROPERTY)) {
    icalparameter* cn = icalproperty_get_first_parameter(p, ICAL_CN_PARAMETER);
    const char* name = cn != nullptr ? icalparameter_get_cn(cn) : nullptr;
    QString text = QString::fromUtf8(name != nullptr ? name : icalproperty_get_attendee(p));
    // Only an address loses its seven-character "mailto:" prefix, in either case; a CN that begins
    // that way is kept whole.
    if (name == nullptr && text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) text.remove(0, 7);
    names << text;
  }
  return names.join(QLatin1Char('\n'));
}

}  // namespace

// Draws on three sources: the component eventof picks for the occurrence, the series for what
// concerns repetition, and o itself for its calendar, its detached state and its original start.
QString eventtext(const eventoccurrence& o, eventfield field) {
  icalcomponent* event = eventof(o);
  switch (field) {
    case eventfield::title: return itemtext(event, ICAL_SUMMARY_PROPERTY);
    case eventfield::uid: return QString::fromUtf8(icalcomponent_get_uid(event));
    case eventfield::calendar: return calendarattribute(*o.calendar, kCalendarTitle);
    case eventfield::datestamp: return timetext(itemtime(event, ICAL_DTSTAMP_PROPERTY));
    case eventfield::url: return itemurl(event);
    case eventfield::notes: return itemtext(event, ICAL_DESCRIPTION_PROPERTY);
    case eventfield::hasalarm: return flagtext(!alarmsof(event).empty());
    case eventfield::alarms: return alarmstext(event);
    case eventfield::attendees: return attendeestext(event);
    case eventfield::allday: return flagtext(icalcomponent_get_dtstart(event).is_date != 0);
    case eventfield::detached: return flagtext(o.detached != nullptr);
    // Asked of the series, because a changed occurrence is a separate VEVENT tied to it by
    // RECURRENCE-ID and need not carry the rule.
    case eventfield::recurring: return flagtext(isrecurring(o.series));
    case eventfield::location: return itemtext(event, ICAL_LOCATION_PROPERTY);
    case eventfield::recurrence: return recurrencetext(o.series);
    // A series' DTSTART is the start of its first occurrence, so start and end are worked out for
    // this occurrence instead of being read from the component.
    case eventfield::start: return timetext(startof(o));
    case eventfield::end: return timetext(endof(o));
    // The original start identifies the occurrence within its series, so it can differ from the
    // start above once the occurrence has been moved.
    case eventfield::occurrence: return timetext(o.original);
  }
  // Reached only by a value outside the enumerators. Without a default case, compilers can warn
  // when a new field has no text.
  return {};
}
