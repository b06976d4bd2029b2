// The properties of events: the listing's property bytes, the getters' and setters' numbers,
// and each property's text.
#pragma once

#include <array>

#include <QString>

#include "glue/calendarglue/fieldtables.h"
#include "glue/calendarglue/occurrences.h"

// Gives event properties one internal key, which two tables reach from callers' values and
// eventtext turns into text. Listings go through kEventListing by byte position, so reordering
// that table changes what callers' bytes mean. The getter and setter go through kEventNumbers with
// fieldofnumber.
enum class eventfield {
  title, uid, calendar, datestamp, url, notes, hasalarm, alarms, attendees, allday, detached, recurring,
  location, recurrence, start, end, occurrence,
};

// Byte n of a listing names entry n - 1.
inline constexpr std::array kEventListing = {
    eventfield::title,     eventfield::uid,       eventfield::calendar,  eventfield::datestamp, eventfield::url,
    eventfield::notes,     eventfield::hasalarm,  eventfield::alarms,    eventfield::attendees, eventfield::allday,
    eventfield::detached,  eventfield::recurring, eventfield::location,  eventfield::recurrence, eventfield::start,
    eventfield::end,       eventfield::occurrence};

// Searched from the front, so a repeated number would find its first entry. The size must match
// the rows: a spare one would be zero-filled and make number 0 find title.
inline constexpr std::array<numberedfield<eventfield>, 17> kEventNumbers = {{
    {3015, eventfield::calendar, true},    {4006, eventfield::alarms, false},
    {4037, eventfield::attendees, false},  {4088, eventfield::datestamp, false},
    {4118, eventfield::end, true},         {4136, eventfield::hasalarm, false},
    {4161, eventfield::allday, true},      {4162, eventfield::detached, false},
    {4163, eventfield::recurring, false},  {4180, eventfield::location, true},
    {4203, eventfield::title, true},       {4204, eventfield::notes, true},
    {4210, eventfield::occurrence, false}, {4243, eventfield::recurrence, false},
    {4283, eventfield::start, true},       {4319, eventfield::url, true},
    {4327, eventfield::uid, false},
}};

// The occurrence points into an open calendarstore, which must outlive this call.
QString eventtext(const eventoccurrence& o, eventfield field);
