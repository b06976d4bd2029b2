// The fields events and tasks share: texts, the URL, times and flags, as read and set by the
// property exports, and moving an item between calendars.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <libical/ical.h>

#include "glue/calendarglue/icsstore.h"

QString flagtext(bool flag);
// The date text of a time, empty when there is none.
QString timetext(std::optional<double> seconds);

// SUMMARY, DESCRIPTION and LOCATION; an empty text removes the property.
QString itemtext(icalcomponent* item, icalproperty_kind kind);
void setitemtext(icalcomponent* item, icalproperty_kind kind, const QString& text);
QString itemurl(icalcomponent* item);
// 0, or kCalBadURL for a non-empty text that makes no URL (the item unchanged); empty removes it.
int16_t setitemurl(icalcomponent* item, const QString& text);
// DTSTART, DTEND, DUE, COMPLETED, DTSTAMP.
std::optional<double> itemtime(icalcomponent* item, icalproperty_kind kind);
// Sets a time (a day without time when date), or removes it for none.
void setitemtime(icalcomponent* item, icalproperty_kind kind, std::optional<double> seconds, bool date);
// Adds one more time of that kind (EXDATE).
void additemtime(icalcomponent* item, icalproperty_kind kind, double seconds, bool date);
// Removes every property of that kind.
void removeproperties(icalcomponent* item, icalproperty_kind kind);
// Moves the item, and any item of the same kind and unique id beside it (the changed occurrences
// of a series), to the other calendar and saves both, the new home first: a failure there leaves
// the item where it was.
int16_t moveandsave(storeditem item, storedcalendar& to);
// A new event or task of the calendar with a fresh unique id and the title.
icalcomponent* additem(storedcalendar& calendar, icalcomponent_kind kind, const QString& title);
// 0, or the refusal when the item has no calendar to be kept in.
int16_t refusedwithoutcalendar(const storedcalendar* calendar, const char* what);
