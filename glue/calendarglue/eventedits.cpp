// The event exports that change the store: a property of one, some or all occurrences, a new
// event with its alarm and recurrence, removals, and the recurrence of a series.
#include "glue/calendarglue.h"

#include <cmath>

#include "glue/calendarglue/alarms.h"
#include "glue/calendarglue/eventfields.h"
#include "glue/calendarglue/gluetext.h"
#include "glue/calendarglue/itemfields.h"
#include "glue/calendarglue/recurrence.h"
#include "glue/calendarglue/results.h"

namespace {

// Edits calendar events in memory and then writes the calendar back. Each export opens its own
// calendarstore, finds the occurrence or calendar it needs, changes the libical component in place
// and saves as its last step. Result codes carry the control: saveitem stamps and writes only when
// handed kCalDone, and otherwise passes the code through. An edit that fails halfway is therefore
// dropped with the store, whose destructor frees the components.
constexpr double kDay = 86400;

// Whole days (in UTC) covering the event's time for an all-day event, at least one; the same
// moments as times of day otherwise.
void setallday(icalcomponent* event, bool allday) {
  const double start = itemtime(event, ICAL_DTSTART_PROPERTY).value_or(0);
  double end = itemtime(event, ICAL_DTEND_PROPERTY).value_or(start);
  // A DURATION is turned into an end time and removed, because iCalendar forbids DURATION beside
  // the DTEND written below.
  if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
    end = start + icaldurationtype_as_int(icalproperty_get_duration(p));
    removeproperties(event, ICAL_DURATION_PROPERTY);
  }
  if (allday) {
    const double firstday = std::floor(start / kDay) * kDay;
    setitemtime(event, ICAL_DTSTART_PROPERTY, firstday, true);
    // DTEND is exclusive, so the end rounds up: start 90000 and end 100000 give 86400 to 172800,
    // one day. The max covers an event of no length at midnight, where start and end of 86400
    // would otherwise give an end equal to the first day.
    setitemtime(event, ICAL_DTEND_PROPERTY, std::max(std::ceil(end / kDay) * kDay, firstday + kDay), true);
  } else {
    setitemtime(event, ICAL_DTSTART_PROPERTY, start, false);
    setitemtime(event, ICAL_DTEND_PROPERTY, end, false);
  }
}

bool isallday(icalcomponent* event) { return icalcomponent_get_dtstart(event).is_date != 0; }

// Changes the component in memory only and returns a code for saveitem. A field marked settable in
// kEventNumbers needs a case here, except calendar, which SetEventProperty sends to moveevent
// first.
int16_t setfield(icalcomponent* event, eventfield field, GlueRef value) {
  switch (field) {
    case eventfield::title:
    case eventfield::notes:
    case eventfield::location: {
      if (!istextornull(value)) return kCalBadNumber;
      const icalproperty_kind kind = field == eventfield::title   ? ICAL_SUMMARY_PROPERTY
                                     : field == eventfield::notes ? ICAL_DESCRIPTION_PROPERTY
                                                                  : ICAL_LOCATION_PROPERTY;
      setitemtext(event, kind, gluetext(value));
      return kCalDone;
    }
    case eventfield::url: return istextornull(value) ? setitemurl(event, gluetext(value)) : kCalBadNumber;
    case eventfield::start:
    case eventfield::end: {
      const std::optional<double> date = gluedate(value);
      if (!date) return kCalBadNumber;
      // Only a new end drops DURATION, which would compete with DTEND. A new start keeps it, so an
      // event stored with a duration keeps its length and its end moves along.
      if (field == eventfield::end) removeproperties(event, ICAL_DURATION_PROPERTY);
      // The date-only form is read from the present DTSTART, so an all-day event stays all-day
      // when one of its ends changes.
      setitemtime(event, field == eventfield::start ? ICAL_DTSTART_PROPERTY : ICAL_DTEND_PROPERTY, *date,
                  isallday(event));
      return kCalDone;
    }
    case eventfield::allday:
      // Text other than "true", in whatever case, turns all-day off, and so does null, which reads
      // as empty text.
      setallday(event, gluetext(value).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
      return kCalDone;
    default: return kCalBadNumber;
  }
}

// The whole event, with its changed occurrences, goes to the other calendar.
int16_t moveevent(calendarstore& store, const eventoccurrence& o, GlueRef calendar) {
  storedcalendar* to = findcalendar(store, gluetext(calendar));
  return to != nullptr ? moveandsave({o.calendar, o.series}, *to) : kCalNoCalendar;
}

}  // namespace

extern "C" {

int16_t SetEventProperty(GlueRef uid, GlueRef occurrence, int16_t span, int16_t property, GlueRef value) {
  calendarstore store;
  const std::optional<eventoccurrence> o = findoccurrence(store, gluetext(uid), gluedate(occurrence));
  if (!o) return kCalNoEvent;
  const auto entry = fieldofnumber(kEventNumbers, property);
  if (!entry || !entry->settable) return kCalBadNumber;
  // A move takes the whole series and ignores span, so it branches off before editedevent picks a
  // component for that span.
  if (entry->field == eventfield::calendar) return moveevent(store, *o, value);
  icalcomponent* event = editedevent(*o, span);
  // setfield runs first, as an argument; a refused value comes back as its code and nothing is
  // saved.
  return saveitem(*o->calendar, event, setfield(event, entry->field, value));
}

// Nothing is written until the event, its alarm and its recurrence are all made.
int16_t CreateCalEvent(CalEventRequest* request) {
  calendarstore store;
  storedcalendar* calendar = request->calendar != nullptr ? findcalendar(store, gluetext(request->calendar)) : nullptr;
  if (const int16_t code = refusedwithoutcalendar(calendar, "event"); code != kCalDone) return code;
  const std::optional<double> start = gluedate(request->start);
  if (!start) {
    return calrefused(QStringLiteral("The event could not be saved."), QStringLiteral("It has no start date."));
  }
  // The event joins the calendar in memory here; a later failure returns without saving, so the
  // calendar's file stays as it was.
  icalcomponent* event = additem(*calendar, ICAL_VEVENT_COMPONENT, gluetext(request->title));
  setitemtext(event, ICAL_LOCATION_PROPERTY, gluetext(request->location));
  setitemtime(event, ICAL_DTSTART_PROPERTY, *start, false);
  // A missing end, or one before the start, becomes the start: start 1000 with end 400 is stored
  // as 1000 to 1000.
  setitemtime(event, ICAL_DTEND_PROPERTY, std::max(gluedate(request->end).value_or(*start), *start), false);
  // Must follow both times, since setallday reads them back to round them to days.
  if (request->allday != 0) setallday(event, true);
  int16_t code = setitemurl(event, gluetext(request->url));
  // From here each step runs only while code is kCalDone, so the first failure is the one
  // returned. An action or a recurrence kind of 0 skips its step.
  if (code == kCalDone && request->alarm.action != 0) {
    code = request->alarm.action == kDeleteAlarmsAction ? deletealarms(event, 0) : setalarm(event, 0, request->alarm);
  }
  if (code == kCalDone && request->recurrence.kind != 0) code = setrecurrence(event, request->recurrence);
  code = saveitem(*calendar, event, code);
  // The new id is handed out only after a successful save; on failure the result field is left
  // untouched.
  if (code == kCalDone) request->result = newgluestring(QString::fromUtf8(icalcomponent_get_uid(event)));
  return code;
}

int16_t DeleteCalEvent(GlueRef uid, GlueRef occurrence, int16_t span) {
  calendarstore store;
  const std::optional<eventoccurrence> o = findoccurrence(store, gluetext(uid), gluedate(occurrence));
  if (!o) return kCalNoEvent;
  removeoccurrence(*o, span);
  // Saves directly because saveitem would need a component to stamp.
  return savecalendar(*o->calendar);
}

int16_t SetEventRecurrence(GlueRef uid, const CalRecurrenceRecord* recurrence) {
  calendarstore store;
  const std::optional<eventoccurrence> o = findoccurrence(store, gluetext(uid), std::nullopt);
  if (!o) return kCalNoEvent;
  if (recurrence == nullptr) return kCalBadNumber;
  const int16_t code = setrecurrence(o->series, *recurrence);
  // Asked after setrecurrence, so it sees the new state of the series. Whatever endrecurrence
  // changes is written by the same save, and only if code is kCalDone.
  if (!isrecurring(o->series)) endrecurrence(*o);
  return saveitem(*o->calendar, o->series, code);
}

}  // extern "C"
