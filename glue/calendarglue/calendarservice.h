// The desktop's calendar service as the calendar store: the calendars and task lists the desktop's
// own calendar programs share over the session bus (the service's sources), with their events and
// tasks read through its calendar clients into the same iCalendar components the folder store
// holds, so that every export reads and edits them alike. A save writes back what changed.
#pragma once

#include <cstdint>

#include <QString>

#include "glue/calendarglue/icsstore.h"

// True when no calendar folder was chosen ($KV_CALENDAR_DIR) and the session bus carries the
// calendar service (running, or started by the bus on first use).
bool calendarservicechosen();
// Every enabled calendar and task list of the service into the store; false when the service
// does not answer.
bool loadservicecalendars(calendarstore& store);
// A new calendar holding events and tasks, made in the service by its first save.
storedcalendar& addservicecalendar(calendarstore& store, const QString& uid, icalcomponent* vcalendar);
int16_t saveservicecalendar(const storedcalendar& calendar);
int16_t removeservicecalendar(const storedcalendar& calendar);
bool servicecalendarlocked(const storedcalendar& calendar);
// "Local", "CalDAV", "Birthday", "Subscription", "Exchange" or "IMAP" by the source's backend.
QString servicecalendartype(const storedcalendar& calendar);
