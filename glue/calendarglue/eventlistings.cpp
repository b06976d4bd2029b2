// The event exports that read: the listings of a calendar's events (or all calendars') in a time
// range, one event by its id, and one property.
#include "glue/calendarglue.h"

#include "glue/calendarglue/caltime.h"
#include "glue/calendarglue/eventfields.h"
#include "glue/calendarglue/gluetext.h"
#include "glue/calendarglue/results.h"

namespace {

// Two years (of 365.2425 days) before and after now.
constexpr double kEventYears = 63113852;

bool writeevent(QString& out, const CalEventRequest& request, const eventoccurrence& o) {
  return writeitem(out, request.properties, macromanchar(request.itemdelimiter), kEventListing,
                   [&](eventfield field) { return eventtext(o, field); });
}

int16_t listevents(CalEventRequest* request, double from, double to) {
  QString text;
  calendarstore store;
  const auto calendars = calendarsof(store, namedcalendar(request->calendar));
  if (!calendars) return listed(request, text, kCalNoCalendar);
  std::vector<eventoccurrence> occurrences;
  for (storedcalendar* calendar : *calendars) {
    const std::vector<eventoccurrence> found = occurrencesbetween(*calendar, from, to);
    occurrences.insert(occurrences.end(), found.begin(), found.end());
  }
  for (size_t i = 0; i < occurrences.size(); ++i) {
    if (i > 0) text += macromanchar(request->linedelimiter);
    if (!writeevent(text, *request, occurrences[i])) return listed(request, text, kCalBadText);
  }
  return listed(request, text, kCalDone);
}

}  // namespace

extern "C" {

int16_t GetCalendarEvents(CalEventRequest* request) {
  const double now = secondsnow();
  return listevents(request, now - kEventYears, now + kEventYears);
}

// Without both dates the range holds nothing.
int16_t GetCalendarEventsInDateRange(CalEventRequest* request) {
  const std::optional<double> start = gluedate(request->start), end = gluedate(request->end);
  return listevents(request, start.value_or(0), start && end ? *end : start.value_or(0));
}

// A property byte outside the table ends the text there: the one event was found.
int16_t GetCalendarEventsWithUUID(CalEventRequest* request) {
  QString text;
  calendarstore store;
  const std::optional<eventoccurrence> o =
      findoccurrence(store, gluetext(request->uid), gluedate(request->occurrence));
  if (!o) return listed(request, text, kCalNoEvent);
  writeevent(text, *request, *o);
  return listed(request, text, kCalDone);
}

int16_t GetEventProperty(GlueRef uid, GlueRef occurrence, int16_t property, GlueRef, GlueRef, GlueRef* value) {
  calendarstore store;
  const std::optional<eventoccurrence> o = findoccurrence(store, gluetext(uid), gluedate(occurrence));
  if (!o) return kCalNoEvent;
  if (value != nullptr) {
    const auto entry = fieldofnumber(kEventNumbers, property);
    *value = entry ? newgluestring(eventtext(*o, entry->field)) : nullptr;
  }
  return kCalDone;
}

}  // extern "C"
